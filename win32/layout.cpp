#include "win32/layout.h"

#include <array>
#include <cstring>

#include "window/texts.h"

namespace velmora::win32 {
namespace {

namespace texts = window::texts;
using K = ControlKind;
constexpr int kNone = kNoTabIndex;
constexpr Picture kNoPicture = Picture::kProgram;  // unused for controls without one

// frmMain. Frames first, then each frame's contents.
constexpr std::array<ControlLayout, 25> kMainControls{{
    {"Frame1", K::kFrame, nullptr, "Ruta de Trabajo", 45, 90, 7305, 735, 0, 0, kNoPicture},
    {"Frame2", K::kFrame, nullptr, "Usuario de Correo", 45, 900, 3615, 1140, 1, 0, kNoPicture},
    {"Frame3", K::kFrame, nullptr, "Cuenta de Acceso Via RAS", 3735, 900, 3615, 1140, 6, 0,
     kNoPicture},
    {"Frame4", K::kFrame, nullptr, "Usuario MailQor", 45, 2115, 3615, 1095, 11, 0, kNoPicture},
    {"Frame6", K::kFrame, nullptr, "", 3735, 2115, 3615, 1095, 16, 0, kNoPicture},
    {"Frame5", K::kFrame, nullptr, "Configuraciones de Transmisión", 45, 3285, 7305, 3345, 13, 0,
     kNoPicture},

    {"lblPath", K::kLabel, "Frame1", texts::kPathCaption, 135, 315, 6450, 240, 15, kLiveText,
     kNoPicture},
    // No caption of its own: the text is its accessible name only.
    {"cmdExaminar", K::kPictureButton, "Frame1", "Examinar", 6705, 225, 510, 420, 19, 0,
     Picture::kBrowse},

    {"Image1", K::kPicture, "Frame2", "", 180, 360, 480, 480, kNone, 0, Picture::kMailUser},
    {"Label1", K::kLabel, "Frame2", "Usuario : ", 810, 315, 735, 240, 2, 0, kNoPicture},
    {"txtUsuario", K::kTextBox, "Frame2", "", 1575, 315, 1815, 285, 4, 0, kNoPicture},
    {"Label2", K::kLabel, "Frame2", "Clave    : ", 810, 720, 645, 195, 3, 0, kNoPicture},
    {"txtClave", K::kPasswordBox, "Frame2", "", 1575, 675, 1815, 285, 5, 0, kNoPicture},

    {"Image2", K::kPicture, "Frame3", "", 180, 360, 480, 480, kNone, 0, Picture::kDialUp},
    // 720 wide, not 735: it ends where its box begins rather than over it.
    {"Label4", K::kLabel, "Frame3", "Usuario : ", 810, 315, 720, 240, 10, 0, kNoPicture},
    {"txtUsuarioRAS", K::kTextBox, "Frame3", "", 1530, 315, 1815, 285, 8, 0, kNoPicture},
    {"Label3", K::kLabel, "Frame3", "Clave    : ", 810, 720, 645, 195, 9, 0, kNoPicture},
    {"txtClaveRAS", K::kPasswordBox, "Frame3", "", 1530, 675, 1815, 285, 7, 0, kNoPicture},

    {"Image3", K::kPicture, "Frame4", "", 180, 270, 480, 480, kNone, 0, Picture::kMailQorUser},
    {"Label5", K::kLabel, "Frame4", "Usuario : ", 810, 315, 675, 195, 18, kAutoSize, kNoPicture},
    {"txtUsuarioMailqor", K::kTextBox, "Frame4", "", 1575, 270, 1815, 285, 12, 0, kNoPicture},
    // 3360 wide, not 3255: the warning, drawn in Tahoma at 96 DPI, takes 221
    // pixels, and the frame has room for them.
    {"lblMsg", K::kLabel, "Frame4", "", 135, 765, 3360, 195, 21, kDarkBlue | kLiveText, kNoPicture},

    // A toolbar's text is its accessible name only: what it is for, as the
    // Qt forms name it.
    {"Toolbar", K::kToolbar, "Frame6", "Grabar o cancelar los cambios", 405, 360, 2805, 570, 17, 0,
     kNoPicture},

    {"ToolbarList", K::kToolbar, "Frame5", "Editar y ordenar las configuraciones de transmisión",
     180, 270, 2040, 540, 20, 0, kNoPicture},
    {"ListView", K::kListView, "Frame5", "Configuraciones de Transmisión", 135, 900, 7035, 2310, 14,
     0, kNoPicture},
}};

constexpr std::array<ControlLayout, 10> kUpdateControls{{
    {"Frame1", K::kFrame, nullptr, "Datos de la Configuración", 45, 90, 4515, 1725, 0, 0,
     kNoPicture},
    {"Frame6", K::kFrame, nullptr, "", 45, 1890, 4470, 915, 7, 0, kNoPicture},
    {"Image1", K::kPicture, "Frame1", "", 135, 585, 480, 480, kNone, 0, Picture::kConnection},
    {"Label1", K::kLabel, "Frame1", "Servidor : ", 675, 360, 720, 195, 1, kAutoSize, kNoPicture},
    {"txtServer", K::kTextBox, "Frame1", "", 1485, 315, 2895, 285, 4, 0, kNoPicture},
    {"Label2", K::kLabel, "Frame1", "Dirección : ", 675, 765, 810, 195, 2, kAutoSize, kNoPicture},
    {"txtAddress", K::kTextBox, "Frame1", "", 1485, 765, 2895, 285, 5, 0, kNoPicture},
    {"Label3", K::kLabel, "Frame1", "Puerto : ", 675, 1125, 600, 195, 3, kAutoSize, kNoPicture},
    {"txtPort", K::kTextBox, "Frame1", "", 1485, 1170, 1545, 285, 6, 0, kNoPicture},
    {"Toolbar", K::kToolbar, "Frame6", "Grabar o cancelar los cambios de la configuración", 1575,
     225, 2805, 570, 8, 0, kNoPicture},
}};

constexpr std::array<ToolbarButtonLayout, 2> kSaveCancelButtons{{
    {"&Grabar", nullptr, 1},
    {"&Cancelar", nullptr, 3},
}};

constexpr std::array<ToolbarButtonLayout, 3> kListButtons{{
    {"&Editar", "Editar Configuración", 1},
    {"&Subir", "Subir Configuración", 2},
    {"&Bajar", "Bajar Configuración", 3},
}};

constexpr std::array<ToolbarLayout, 2> kMainToolbars{{
    {"Toolbar", 32, 1380, 570, false, kSaveCancelButtons},
    {"ToolbarList", 16, 630, 540, true, kListButtons},
}};

constexpr std::array<ToolbarLayout, 1> kUpdateToolbars{{
    {"Toolbar", 32, 1380, 570, false, kSaveCancelButtons},
}};

constexpr std::array<AccessibleNameLayout, 5> kMainNames{{
    {"txtUsuario", "Usuario de Correo: Usuario"},
    {"txtClave", "Usuario de Correo: Clave"},
    {"txtUsuarioRAS", "Cuenta de Acceso Via RAS: Usuario"},
    {"txtClaveRAS", "Cuenta de Acceso Via RAS: Clave"},
    {"txtUsuarioMailqor", "Usuario MailQor: Usuario"},
}};

// One frame only: the word says it all.
constexpr std::array<AccessibleNameLayout, 3> kUpdateNames{{
    {"txtServer", "Servidor"},
    {"txtAddress", "Dirección"},
    {"txtPort", "Puerto"},
}};

constexpr FormLayout kMainForm{"frmMain",         texts::kMainCaption, 7425,          6705,
                               Picture::kProgram, kMainControls,       kMainToolbars, kMainNames};
constexpr FormLayout kUpdateForm{
    "frmUpdate",     texts::kUpdateCaption, 4620,        2910, Picture::kUpdateForm,
    kUpdateControls, kUpdateToolbars,       kUpdateNames};

}  // namespace

const FormLayout& MainFormLayout() { return kMainForm; }
const FormLayout& UpdateFormLayout() { return kUpdateForm; }

const ControlLayout* FindControl(const FormLayout& form, const char* name) {
  for (const ControlLayout& control : form.controls) {
    if (std::strcmp(control.name, name) == 0) return &control;
  }
  return nullptr;
}

const ToolbarLayout* FindToolbar(const FormLayout& form, const char* name) {
  for (const ToolbarLayout& toolbar : form.toolbars) {
    if (std::strcmp(toolbar.name, name) == 0) return &toolbar;
  }
  return nullptr;
}

}  // namespace velmora::win32
