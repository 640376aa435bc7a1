/* Fatal-failure reporting: writes the report to standard error and aborts. */
#include "support/check.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace quzo::internal {

const char* relativeSourcePath(const char* file)
{
  const char* best = file;
  for (const char* root : {"/src/", "/test/unit/"})
  {
    size_t n = std::strlen(root);
    for (const char* p = std::strstr(file, root); p != nullptr;
         p = std::strstr(p + 1, root))
    {
      if (p + n > best) best = p + n;
    }
  }
  return best;
}

FatalStream::FatalStream(const char* function, const char* file, int line)
{
  std::cerr << "Fatal failure within " << function << " at "
            << relativeSourcePath(file) << ":" << line << "\n";
}

FatalStream::~FatalStream()
{
  std::cerr << "\n";
  std::cerr.flush();
  std::abort();
}

std::ostream& FatalStream::stream() { return std::cerr; }

}  // namespace quzo::internal
