// The fixed texts, spelled out here once more. Every other test compares
// with the constants themselves, so a typo in a constant would pass them all;
// this table is what holds each word in place.
#include "window/texts.h"

#include <gtest/gtest.h>

#include <string_view>

#include "store/message_text.h"
#include "store/work_store.h"
#include "window/backup_texts.h"

namespace velmora::window {
namespace {

struct PinnedText {
  const char* name;
  std::string_view constant;
  std::string_view literal;
};

constexpr PinnedText kPinnedTexts[] = {
    // Captions, titles, the path caption and the browser's title.
    {"kMainCaption", texts::kMainCaption, "Configuración del QOR"},
    {"kUpdateCaption", texts::kUpdateCaption, "Modificar Configuración"},
    {"kMessageTitle", texts::kMessageTitle, "Configuración del QOR"},
    {"kAppTitle", texts::kAppTitle, "Velmora"},
    {"kPathCaption", texts::kPathCaption, "Ruta de trabjo del QOR"},
    {"kBrowsePrompt", texts::kBrowsePrompt, "Seleccionar directorio de trabajo : "},
    // The list's columns.
    {"kColumnType", texts::kColumnType, "Tipo"},
    {"kColumnConnection", texts::kColumnConnection, "Conexión"},
    {"kColumnServer", texts::kColumnServer, "Servidor"},
    {"kColumnAddress", texts::kColumnAddress, "Dirección IP"},
    {"kColumnPort", texts::kColumnPort, "Puerto"},
    // The load's warning and the save's checks, question and outcomes.
    {"kUsersDifferWarning", texts::kUsersDifferWarning,
     "El usuario del QOR es diferente al del MailQOR"},
    {"kNeedUser", texts::kNeedUser, "Debe ingresar el usuario de conexión del QOR"},
    {"kNeedPassword", texts::kNeedPassword, "Debe ingresar la clave de conexión del QOR"},
    {"kNeedMailUser", texts::kNeedMailUser, "Debe ingresar el usuario del MailQOR"},
    {"kNeedRasUser", texts::kNeedRasUser, "Debe ingresar el usuario RAS de conexión al QOR"},
    {"kNeedRasPassword", texts::kNeedRasPassword, "Debe ingresar la clave RAS de conexión del QOR"},
    {"kUsersDifferQuestion", texts::kUsersDifferQuestion,
     "¿El usuario del QOR es diferente al del MailQOR desea continuar?"},
    {"kSaveParametersFailed", texts::kSaveParametersFailed,
     "No se pudo actualizar los cambios en la conexión."},
    {"kSaveConfigurationsFailed", texts::kSaveConfigurationsFailed,
     "No se pudo actualizar las configuraciones de la conexión."},
    {"kSaveMailUserFailed", texts::kSaveMailUserFailed,
     "No se pudo actualizar el usuario del MailQOR."},
    {"kSaveSucceeded", texts::kSaveSucceeded, "Se registrarón los cambios de manera exitosa."},
    // The store's failure prefixes, each ending in the space before CR LF.
    {"kGetParametersPrefix", store::kGetParametersPrefix,
     "ha ocurrido el siguiente error al leer el archivo de configuración del QOR "},
    {"kGetConfigurationsPrefix", store::kGetConfigurationsPrefix,
     "ha ocurrido el siguiente error al leer el archivo de conexiones del QOR "},
    {"kSaveParametersPrefix", store::kSaveParametersPrefix,
     "Ha ocurrido el siguiente error al actualizar los parametros de la conexion del QOR "},
    {"kSaveConfigurationsPrefix", store::kSaveConfigurationsPrefix,
     "Ha ocurrido el siguiente error al actualizar la configuración del QOR "},
    {"kSaveMailUserPrefix", store::kSaveMailUserPrefix,
     "Ha ocurrido el siguiente error al actualizar el usuario del MailQOR "},
    {"kOutOfMemory", store::kOutOfMemory, "No hay memoria suficiente."},
    {"kUnexpectedError", store::kUnexpectedError, "Se produjo un error inesperado."},
    // The question before overwriting files that changed, and the backup.
    {"kFilesChangedLead", texts::kFilesChangedLead,
     "Desde que se cargó la ruta de trabajo, otro programa ha cambiado estos archivos:"},
    {"kFilesChangedEnd", texts::kFilesChangedEnd,
     "Si graba ahora, se sobrescribirán con lo que muestra esta ventana (antes se guarda una "
     "copia de seguridad de cómo están). ¿Desea sobrescribirlos?"},
    {"kFileModified", texts::kFileModified, "ha sido modificado"},
    {"kFileVanished", texts::kFileVanished, "ya no existe"},
    {"kFileAppeared", texts::kFileAppeared, "no existía y ahora existe"},
    {"kFileNotAFile", texts::kFileNotAFile, "ya no es un archivo normal"},
    {"kFileUnreadable", texts::kFileUnreadable, "ya no se puede leer"},
    {"kBackupFailedPrefix", texts::kBackupFailedPrefix,
     "No se ha grabado nada: antes de grabar se guarda una copia de seguridad de los tres "
     "archivos, y no se pudo. "},
};

TEST(FixedTextsTest, EachTextIsSpelledExactly) {
  for (const PinnedText& text : kPinnedTexts) {
    SCOPED_TRACE(text.name);
    EXPECT_EQ(text.constant, text.literal);
  }
}

}  // namespace
}  // namespace velmora::window
