/*
 * Errors of the option system. Every bad option name, bad value, unopenable
 * file or refused setting is an OptionException; combinations of options that
 * the option defaulting cannot resolve are a FatalOptionException.
 */
#ifndef QUZO__OPTIONS__OPTION_EXCEPTION_H
#define QUZO__OPTIONS__OPTION_EXCEPTION_H

#include <string>

#include "support/exception.h"

namespace quzo::internal
{

/** An option error: "Error in option parsing: " followed by the text. */
class OptionException : public Exception
{
 public:
  explicit OptionException(const std::string& text)
      : Exception(s_errPrefix + text)
  {
  }
  ~OptionException() override;

  /** Constant, so that the prefix exists before any static initialiser. */
  static constexpr const char s_errPrefix[] = "Error in option parsing: ";
};

/**
 * The answer to the value "help" of a mode option: an option error whose
 * text is the mode's help text. The library never ends its host process on
 * a client's value; a command-line runner that wants the usual behaviour
 * prints getHelpText() and exits.
 */
class OptionHelpException : public OptionException
{
 public:
  explicit OptionHelpException(const std::string& helpText)
      : OptionException(helpText), d_helpText(helpText)
  {
  }
  ~OptionHelpException() override;

  /** The help text alone, without the error prefix. */
  const std::string& getHelpText() const { return d_helpText; }

 private:
  std::string d_helpText;
};

/** A combination of options that cannot be resolved. */
class FatalOptionException : public Exception
{
 public:
  explicit FatalOptionException(const std::string& text)
      : Exception(s_errPrefix + text)
  {
  }
  ~FatalOptionException() override;

  static constexpr const char s_errPrefix[] = "Fatal error in option parsing: ";
};

}  // namespace quzo::internal

#endif
