#!/usr/bin/env bash
# Drive V: of a Wine prefix on a FAT volume whose files show another owner
# than the user (uid 65534), as a stick or a share may: for the tests of
# working directories on volumes that keep no owners.
#   wine-fat-drive.sh PREFIX add FOLDER     prints "V:" once the drive is there
#   wine-fat-drive.sh PREFIX remove FOLDER
# The image and the mount point live in FOLDER. Mounting needs root and
# mkfs.vfat with the kernel's vfat or fusefat; without them 'add' fails
# quietly and the tests that need the drive skip. Wine learns the drive's
# file system from its device (the "v::" link) when its server starts: add it
# before the session starts, or restart the session after.
set -euo pipefail

prefix=$1
folder=$3
image="$folder/fat.img"
mount_point="$folder/fat"
drive="$prefix/dosdevices/v:"

case "$2" in
  add)
    [[ "$(id -u)" == 0 && -d "$prefix/dosdevices" ]] || exit 1
    command -v mkfs.vfat >/dev/null || exit 1
    mkdir -p "$mount_point"
    truncate -s 16M "$image"
    mkfs.vfat "$image" >/dev/null
    owner=uid=65534,gid=65534
    if ! mount -t vfat -o "loop,$owner" "$image" "$mount_point" 2>/dev/null; then
      command -v fusefat >/dev/null || exit 1
      fusefat -o "rw+,$owner" "$image" "$mount_point" >/dev/null 2>&1 || exit 1
      # Debian 12's fusefat gives back older bytes than a descriptor just
      # wrote through it (1298 written, 750 read): a drive on it would test
      # that driver's fault, not the program's. No drive, then.
      if ! python3 - "$mount_point/.prueba" <<'PY'; then
import os, sys
data = bytes((i * 7 + 3) % 256 for i in range(1298))
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT | os.O_EXCL, 0o600)
os.pwrite(fd, data, 0)
same = os.pread(fd, len(data), 0) == data
os.close(fd)
os.unlink(sys.argv[1])
sys.exit(0 if same else 1)
PY
        for _ in 1 2 3 4 5 6 7 8 9 10; do
          umount "$mount_point" 2>/dev/null && break
          sleep 0.5
        done
        exit 1
      fi
    fi
    ln -sfn "$mount_point" "$drive"
    ln -sfn "$image" "$drive:"
    echo "V:"
    ;;
  remove)
    rm -f "$drive" "$drive:"
    if mountpoint -q "$mount_point" 2>/dev/null; then
      # A FUSE driver may still be finishing a write.
      for _ in 1 2 3 4 5 6 7 8 9 10; do
        umount "$mount_point" 2>/dev/null && break
        sleep 0.5
      done
    fi
    ;;
  *)
    echo "uso: wine-fat-drive.sh PREFIJO add|remove CARPETA" >&2
    exit 2
    ;;
esac
