/*
 * Input sources of the parser.
 */
#include "parser/input.h"

#include <filesystem>
#include <system_error>

#include "parser/parser_exception.h"

namespace quzo::parser
{

FileInput::FileInput(const std::string& filename)
{
  // A directory opens as a stream that reads nothing; it would parse as an
  // empty input instead of failing.
  std::error_code ec;
  if (!std::filesystem::is_directory(filename, ec))
  {
    d_fs.open(filename, std::ios_base::in);
  }
  if (!d_fs.is_open())
  {
    throw ParserException("Couldn't open file: " + filename);
  }
}

StringInput::StringInput(const std::string& input)
{
  d_input << input;
}

std::unique_ptr<Input> Input::mkFileInput(const std::string& filename)
{
  return std::make_unique<FileInput>(filename);
}

std::unique_ptr<Input> Input::mkStreamInput(std::istream& input)
{
  return std::make_unique<StreamInput>(input);
}

std::unique_ptr<Input> Input::mkStringInput(const std::string& input)
{
  return std::make_unique<StringInput>(input);
}

}  // namespace quzo::parser
