/* Standard and file streams named by option values. */
#include "options/managed_streams.h"

#include <fstream>
#include <iostream>

#include "options/option_exception.h"

namespace quzo::internal
{

namespace
{

/** Opens the named file for reading or, truncating it, for writing; null
 * when it cannot be opened. */
template <class Stream>
std::shared_ptr<Stream> openFile(const std::string& name)
{
  if constexpr (std::is_same_v<Stream, std::istream>)
  {
    auto s = std::make_shared<std::ifstream>(name);
    if (!s->is_open()) return nullptr;
    return s;
  }
  else
  {
    auto s =
        std::make_shared<std::ofstream>(name, std::ios::out | std::ios::trunc);
    if (!s->is_open()) return nullptr;
    return s;
  }
}

}  // namespace

template <class Stream>
void ManagedStream<Stream>::open(const std::string& value, bool allowFiles)
{
  if (useStandardStream(value)) return;
  d_stdStream = nullptr;
  if (!allowFiles)
  {
    throw OptionException("Cannot open file: `" + value +
                          "': file-system access is disabled "
                          "(filesystem-access is false)");
  }
  std::shared_ptr<Stream> file = openFile<Stream>(value);
  if (file == nullptr)
  {
    throw OptionException("Cannot open file: `" + value + "': unknown reason");
  }
  d_ownedStream = std::move(file);
  d_name = value;
}

template class ManagedStream<std::istream>;
template class ManagedStream<std::ostream>;

ManagedIn::ManagedIn() : ManagedStream(&std::cin, "stdin") {}
ManagedIn::~ManagedIn() = default;

bool ManagedIn::useStandardStream(const std::string& value)
{
  if (value == "stdin" || value == "--")
  {
    setStandard(&std::cin, "stdin");
    return true;
  }
  return false;
}

ManagedOut::ManagedOut() : ManagedStream(&std::cout, "stdout") {}
ManagedOut::~ManagedOut() = default;

bool ManagedOut::useStandardStream(const std::string& value)
{
  if (value == "stdout" || value == "--")
  {
    setStandard(&std::cout, "stdout");
    return true;
  }
  if (value == "stderr")
  {
    setStandard(&std::cerr, "stderr");
    return true;
  }
  return false;
}

ManagedErr::ManagedErr() : ManagedStream(&std::cerr, "stderr") {}
ManagedErr::~ManagedErr() = default;

bool ManagedErr::useStandardStream(const std::string& value)
{
  if (value == "stderr" || value == "--")
  {
    setStandard(&std::cerr, "stderr");
    return true;
  }
  if (value == "stdout")
  {
    setStandard(&std::cout, "stdout");
    return true;
  }
  return false;
}

}  // namespace quzo::internal
