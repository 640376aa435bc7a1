/*
 * Input sources of the parser: a named file, a stream that the caller owns,
 * or a string. A source hands the lexer the stream to read and says whether
 * that stream must be read one character at a time.
 */
#ifndef QUZO__PARSER__INPUT_H
#define QUZO__PARSER__INPUT_H

#include <fstream>
#include <istream>
#include <memory>
#include <sstream>
#include <string>

namespace quzo::parser
{

class Input
{
 public:
  virtual ~Input() = default;

  /** The stream to read; owned by the source or by its caller. */
  virtual std::istream* getStream() = 0;
  /**
   * True when the stream must be read character by character, so that a
   * command is processed as soon as its last character has arrived.
   */
  virtual bool isInteractive() const { return false; }

  /**
   * A source over the named file, opened for reading. Throws ParserException
   * "Couldn't open file: <name>" (without a position) when it cannot be
   * opened.
   */
  static std::unique_ptr<Input> mkFileInput(const std::string& filename);
  /** A source over the caller's stream, which must outlive the source. */
  static std::unique_ptr<Input> mkStreamInput(std::istream& input);
  /** A source over a copy of the text. */
  static std::unique_ptr<Input> mkStringInput(const std::string& input);
};

class FileInput : public Input
{
 public:
  explicit FileInput(const std::string& filename);
  std::istream* getStream() override { return &d_fs; }

 private:
  std::ifstream d_fs;
};

class StreamInput : public Input
{
 public:
  explicit StreamInput(std::istream& input) : d_input(&input) {}
  std::istream* getStream() override { return d_input; }
  bool isInteractive() const override { return true; }

 private:
  /** The caller's stream; not owned. */
  std::istream* d_input;
};

class StringInput : public Input
{
 public:
  explicit StringInput(const std::string& input);
  std::istream* getStream() override { return &d_input; }

 private:
  std::stringstream d_input;
};

}  // namespace quzo::parser

#endif
