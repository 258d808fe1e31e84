; velmora-setup.exe: installs Velmora for every user of the machine.
;
; The program and its support tool always; the stand-in cipher library
; QOR.dll only when asked for. On a machine with the QOR system the system's
; own QOR.dll must be the one Velmora loads, and a copy beside velmora.exe
; would be found first, so the component is off unless chosen (in the
; component page, or with /QORDLL on the command line of a silent install).
;
; The QOR system's own QOR.dll is asked for on a page of its own (or with
; /QORLIBRARY=PATH in a silent install) and written, for the installing
; user, as Library= of %APPDATA%\Velmora\velmora.ini; left empty, Velmora
; looks for it beside velmora.exe, in the system folders and on PATH.
;
; makensis -DVERSION=x.y.z -DBIN_DIR=<folder of the programs> -DOUT_FILE=<setup.exe>
;          -DICON=<program.ico> velmora.nsi

Unicode true
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "Sections.nsh"
!include "nsDialogs.nsh"

!define PRODUCT "Velmora"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmora"

; The QOR system's QOR.dll as given on its page or by /QORLIBRARY=.
Var QorLibrary
Var QorLibraryField

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
InstallDirRegKey HKLM "Software\${PRODUCT}" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1034 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1034 "FileDescription" "Instalación de ${PRODUCT}"
VIAddVersionKey /LANG=1034 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1034 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_COMPONENTSPAGE_SMALLDESC

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
Page custom QorLibraryPage QorLibraryPageLeave
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Section "Velmora" SecProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "${BIN_DIR}/velmora.exe"
  File "${BIN_DIR}/qor.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\velmora.exe" "" "$INSTDIR\velmora.exe" 0

  WriteRegStr HKLM "Software\${PRODUCT}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\velmora.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section /o "QOR.dll de prueba (solo sin sistema QOR)" SecStandIn
  SetOutPath "$INSTDIR"
  File "${BIN_DIR}/QOR.dll"
  File "${BIN_DIR}/velmora-sample.exe"
SectionEnd

; qor.exe writes the setting: it checks that the file is a cipher library
; with both entry points, and creates the settings file with its key and
; owner-only permissions when there is none yet.
Section "-QorLibrary"
  ${If} $QorLibrary != ""
    nsExec::ExecToLog '"$INSTDIR\qor.exe" init --library "$QorLibrary"'
    Pop $0
    ${If} $0 != 0
      MessageBox MB_OK|MB_ICONEXCLAMATION "«$QorLibrary» no es una biblioteca de cifrado que Velmora pueda usar, y no se ha anotado. Velmora la buscará junto a velmora.exe, en las carpetas del sistema y en las de PATH; puede anotar otra más tarde con: qor init --library RUTA" /SD IDOK
    ${EndIf}
  ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "Velmora y la herramienta qor."
  !insertmacro MUI_DESCRIPTION_TEXT ${SecStandIn} "Una biblioteca de cifrado de prueba y velmora-sample, que crea un directorio de trabajo de muestra. No la elija en un equipo con el sistema QOR: Velmora debe usar el QOR.dll del sistema."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/QORDLL" $R1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecStandIn}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/QORLIBRARY=" $R1
  ${IfNot} ${Errors}
    StrCpy $QorLibrary $R1
  ${EndIf}
FunctionEnd

Function QorLibraryPage
  !insertmacro MUI_HEADER_TEXT "Biblioteca del sistema QOR" "Dónde está el QOR.dll del sistema QOR."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 56u "Velmora descifra y cifra los archivos del sistema QOR con la biblioteca QOR.dll de ese sistema. Indique dónde está: se anotará para su usuario en %APPDATA%\Velmora\velmora.ini (entrada Library=).$\r$\n$\r$\nSi lo deja vacío, Velmora la buscará junto a velmora.exe, en las carpetas del sistema y en las de PATH."
  Pop $0
  ${NSD_CreateText} 0 60u 78% 12u "$QorLibrary"
  Pop $QorLibraryField
  ${NSD_CreateBrowseButton} 80% 59u 20% 14u "E&xaminar..."
  Pop $0
  ${NSD_OnClick} $0 QorLibraryBrowse
  nsDialogs::Show
FunctionEnd

Function QorLibraryBrowse
  ${NSD_GetText} $QorLibraryField $0
  nsDialogs::SelectFileDialog open "$0" "QOR.dll|QOR.dll|Bibliotecas (*.dll)|*.dll"
  Pop $0
  ${If} $0 != ""
    ${NSD_SetText} $QorLibraryField $0
  ${EndIf}
FunctionEnd

Function QorLibraryPageLeave
  ${NSD_GetText} $QorLibraryField $QorLibrary
  ${If} $QorLibrary != ""
  ${AndIfNot} ${FileExists} "$QorLibrary"
    MessageBox MB_OK|MB_ICONEXCLAMATION "No existe el archivo «$QorLibrary»."
    Abort
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ; velmora.exe and qor.exe keep themselves out of the user's error reports
  ; at every start (a report would carry a dump of their memory, the cipher
  ; key in it). The exclusion goes with them, through the system's own call,
  ; which knows where it is kept; a system without error reporting has none.
  ; Only the uninstalling user's: another user's is one value naming a
  ; program no longer there, and that user's registry is not loaded here.
  System::Call '$SYSDIR\wer.dll::WerRemoveExcludedApplication(w "$INSTDIR\velmora.exe", i 0) i .r0'
  System::Call '$SYSDIR\wer.dll::WerRemoveExcludedApplication(w "$INSTDIR\qor.exe", i 0) i .r0'

  Delete "$INSTDIR\velmora.exe"
  Delete "$INSTDIR\qor.exe"
  Delete "$INSTDIR\QOR.dll"
  Delete "$INSTDIR\velmora-sample.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  SetShellVarContext all
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\${PRODUCT}"
SectionEnd
