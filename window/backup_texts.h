#pragma once

#include <string>
#include <vector>

#include "store/file_state.h"

// The texts of the check before a save and of the backup made before it.
namespace velmora::window::texts {

// The question when files of the working directory changed since they were
// read: this lead, one line per file, then kFilesChangedEnd.
inline constexpr const char* kFilesChangedLead =
    "Desde que se cargó la ruta de trabajo, otro programa ha cambiado estos archivos:";
inline constexpr const char* kFilesChangedEnd =
    "Si graba ahora, se sobrescribirán con lo que muestra esta ventana (antes se guarda una copia "
    "de seguridad de cómo están). ¿Desea sobrescribirlos?";

// What happened to one file, after its name.
inline constexpr const char* kFileModified = "ha sido modificado";
inline constexpr const char* kFileVanished = "ya no existe";
inline constexpr const char* kFileAppeared = "no existía y ahora existe";
inline constexpr const char* kFileNotAFile = "ya no es un archivo normal";
inline constexpr const char* kFileUnreadable = "ya no se puede leer";

// Failure message when the backup cannot be made: this prefix (ending in a
// space), CR LF, the reason.
inline constexpr const char* kBackupFailedPrefix =
    "No se ha grabado nada: antes de grabar se guarda una copia de seguridad de los tres archivos, "
    "y no se pudo. ";

// The whole question for these changes.
std::string FilesChangedQuestion(const std::vector<store::ChangedFile>& changes);

}  // namespace velmora::window::texts
