/*
 * Maps host paths onto DOS drive Z: so that ride files can be opened through the DOS file
 * services, and names the parameter file beside one.
 */
#include "tools/rydatool/ride_file_names.h"

#include <filesystem>

#include "platform/dos/codepage.h"
#include "rides/ride_file_io.h"

std::optional<std::string> HostToDosPath(const std::string& hostPath) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(hostPath, error);
  if (error) {
    return std::nullopt;
  }
  const std::string host = absolute.lexically_normal().string();
  // Only absolute paths are mapped, and a backslash would be read as a separator.
  if (host.empty() || host[0] != '/' || host.find('\\') != std::string::npos) {
    return std::nullopt;
  }
  bool exact = false;
  std::string dos = "Z:" + Utf8ToAnsi(host, &exact);
  if (!exact) {
    return std::nullopt;
  }
  for (char& c : dos) {
    if (c == '/') {
      c = '\\';
    }
  }
  return dos;
}

std::string ParameterFileBeside(const std::string& dosPath) {
  const std::size_t slash = dosPath.find_last_of('\\');
  const std::string dir = slash == std::string::npos ? std::string() : dosPath.substr(0, slash + 1);
  return dir + kParameterFileName;
}
