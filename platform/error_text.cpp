#include "platform/error_text.h"

#include <cerrno>

namespace velmora::platform {

std::string ErrorText(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "no existe el archivo o la carpeta";
    case EACCES:
    case EPERM:
      return "permiso denegado";
    case EROFS:
      return "el sistema de archivos es de solo lectura";
    case ENOSPC:
      return "no queda espacio en el disco";
#ifdef EDQUOT
    case EDQUOT:
      return "se ha superado la cuota de disco";
#endif
    case EISDIR:
      return "es una carpeta";
    case ENOTDIR:
      return "una parte de la ruta no es una carpeta";
    case EEXIST:
      return "el archivo ya existe";
    case EBUSY:
    case ETXTBSY:
      return "el archivo está en uso";
    case ENAMETOOLONG:
      return "la ruta es demasiado larga";
    case ELOOP:
      return "la ruta contiene demasiados enlaces simbólicos";
    case EMFILE:
    case ENFILE:
      return "hay demasiados archivos abiertos";
    case EIO:
      return "error de entrada/salida";
    case ENOTEMPTY:
      return "la carpeta no está vacía";
    case ENOMEM:
      return "no hay memoria suficiente";
    case EFBIG:
      return "el archivo es demasiado grande";
    default:
      return "error del sistema n.º " + std::to_string(errorNumber);
  }
}

}  // namespace velmora::platform
