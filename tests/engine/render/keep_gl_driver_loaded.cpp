// Under the leak checker, keeps the software OpenGL driver loaded to the end of the process.
// The driver unloads itself when the last display closes, before the leak report runs; what its
// globals still pointed to then shows as leaked, from frames no suppression can name. Kept
// loaded, its globals stay roots and the report shows only the program's own leaks.

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

[[maybe_unused]] const bool kDriverKept = [] {
  std::vector<std::string> folders;
  if (const char* own = std::getenv("LIBGL_DRIVERS_PATH")) folders.emplace_back(own);
  for (const char* f : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib/aarch64-linux-gnu/dri",
                        "/usr/lib64/dri", "/usr/lib/dri"}) {
    folders.emplace_back(f);
  }
  for (const std::string& folder : folders) {
    const std::string driver = folder + "/swrast_dri.so";
    if (dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
  }
  return true;
}();

}  // namespace
#endif
