#pragma once

// The fixed texts that the window logic shows or sets, word for word: the
// captions, the list's columns and every message. Both front ends and the
// support tool take them from here; the forms' own labels and frame titles
// live in gui/*.ui and win32/layout.cpp. tests/window/texts_test.cpp spells
// each one out once more, so that a typo here cannot pass the tests.
namespace velmora::window::texts {

// Window captions and message-box titles.
inline constexpr const char* kMainCaption = "Configuración del QOR";
inline constexpr const char* kUpdateCaption = "Modificar Configuración";
// Title of the information messages and the question.
inline constexpr const char* kMessageTitle = "Configuración del QOR";
// Title of the failure messages (the application title).
inline constexpr const char* kAppTitle = "Velmora";

// lblPath until a working directory is chosen.
inline constexpr const char* kPathCaption = "Ruta de trabjo del QOR";

// Columns of ListView, in order.
inline constexpr const char* kColumnType = "Tipo";
inline constexpr const char* kColumnConnection = "Conexión";
inline constexpr const char* kColumnServer = "Servidor";
inline constexpr const char* kColumnAddress = "Dirección IP";
inline constexpr const char* kColumnPort = "Puerto";

// Title of the folder browser opened by cmdExaminar.
inline constexpr const char* kBrowsePrompt = "Seleccionar directorio de trabajo : ";

// lblMsg after a load in which the two users differ.
inline constexpr const char* kUsersDifferWarning = "El usuario del QOR es diferente al del MailQOR";

// ValidateData, in the order of its tests.
inline constexpr const char* kNeedUser = "Debe ingresar el usuario de conexión del QOR";
inline constexpr const char* kNeedPassword = "Debe ingresar la clave de conexión del QOR";
inline constexpr const char* kNeedMailUser = "Debe ingresar el usuario del MailQOR";
inline constexpr const char* kNeedRasUser = "Debe ingresar el usuario RAS de conexión al QOR";
inline constexpr const char* kNeedRasPassword = "Debe ingresar la clave RAS de conexión del QOR";

// Asked before saving when the two users differ.
inline constexpr const char* kUsersDifferQuestion =
    "¿El usuario del QOR es diferente al del MailQOR desea continuar?";

// Closing messages of a save.
inline constexpr const char* kSaveParametersFailed =
    "No se pudo actualizar los cambios en la conexión.";
inline constexpr const char* kSaveConfigurationsFailed =
    "No se pudo actualizar las configuraciones de la conexión.";
inline constexpr const char* kSaveMailUserFailed = "No se pudo actualizar el usuario del MailQOR.";
inline constexpr const char* kSaveSucceeded = "Se registrarón los cambios de manera exitosa.";

}  // namespace velmora::window::texts
