#pragma once

#include <array>
#include <string>

#include "store/backup.h"
#include "store/failure_sink.h"
#include "store/file_state.h"
#include "window/controls.h"

namespace velmora::window {

// What stands between Grabar and the first write: the check that the three
// files are still as the load (or the last save) left them, and the backup
// of them as they are. The main window owns one.
class SaveGuard {
 public:
  SaveGuard(MainView& view, store::FailureSink& sink);

  // Takes the files of `workDir` as they are now as the state to compare
  // with: after a load, and after a save.
  void Remember(const std::string& workDir);
  // After a save to `workDir` that stopped part-way: the files it wrote
  // (`written`, in the order of store::kWorkFileNames) are taken as it left
  // them; the others keep the state they had, so a change another program
  // made to one of those is still asked about.
  void RememberWritten(const std::string& workDir,
                       const std::array<bool, store::kWorkFileCount>& written);
  // Forgets it (a load has begun).
  void Forget();

  // Before a save to `workDir`: asks whether to overwrite when any file
  // changed since Remember, then keeps a backup of the files as they are.
  // False when the operator said No or the backup failed (its message
  // already shown): nothing may be written then.
  bool ConfirmAndKeepCopy(const std::string& workDir);

 private:
  MainView& view_;
  store::FailureSink& sink_;
  store::WorkFilesState remembered_;
};

}  // namespace velmora::window
