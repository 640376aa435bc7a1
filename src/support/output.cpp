/* The process-wide output objects and the indentation wrapper. */
#include "support/output.h"

#include <algorithm>
#include <iostream>

namespace quzo::internal
{

null_streambuf::int_type null_streambuf::overflow(int_type c)
{
  return traits_type::not_eof(c);
}

std::streamsize null_streambuf::xsputn(const char_type*, std::streamsize n)
{
  return n;
}

namespace
{
// Constructed before the library's ordinary static initialisers (priority
// 101 is the first one available to programs), since those may write to
// these objects or compare against them.
__attribute__((init_priority(101))) null_streambuf s_nullBuf;
}  // namespace

__attribute__((init_priority(101))) std::ostream null_os(&s_nullBuf);
// A reference bound to a static object is constant-initialised.

int Duzadavozud::s_indentIosIndex = 0;
namespace
{
/** Allocates the indentation word before ordinary initialisers run. */
struct IndentIndexAllocator
{
  IndentIndexAllocator()
  {
    Duzadavozud::s_indentIosIndex = std::ios_base::xalloc();
  }
};
__attribute__((init_priority(101))) IndentIndexAllocator s_indentAllocator;
}  // namespace
const char* const Duzadavozud::s_tab = "  ";

__attribute__((init_priority(101))) WarningOutput WarningChannel(&std::cerr);
__attribute__((init_priority(101))) TraceOutput TraceChannel(&std::cerr);

Duzadavozud& Duzadavozud::operator<<(std::ostream& (*manip)(std::ostream&))
{
  if (d_os != nullptr)
  {
    indentOnce();
    manip(*d_os);
  }
  return *this;
}

Duzadavozud& Duzadavozud::operator<<(std::ios_base& (*manip)(std::ios_base&))
{
  if (d_os != nullptr)
  {
    indentOnce();
    manip(*d_os);
  }
  return *this;
}

void Duzadavozud::indentOnce()
{
  if (d_indented) return;
  d_indented = true;
  for (long i = 0, n = getIndent(*d_os); i < n; ++i)
  {
    *d_os << s_tab;
  }
}

long Duzadavozud::getIndent(std::ostream& os)
{
  return os.iword(s_indentIosIndex);
}

void Duzadavozud::increaseIndent(std::ostream& os)
{
  ++os.iword(s_indentIosIndex);
}

void Duzadavozud::decreaseIndent(std::ostream& os)
{
  long& level = os.iword(s_indentIosIndex);
  if (level > 0) --level;
}

bool TraceOutput::isOn(const std::string& tag) const
{
  return std::find(d_tags.begin(), d_tags.end(), tag) != d_tags.end();
}

void TraceOutput::off(const std::string& tag)
{
  d_tags.erase(std::remove(d_tags.begin(), d_tags.end(), tag), d_tags.end());
}

}  // namespace quzo::internal
