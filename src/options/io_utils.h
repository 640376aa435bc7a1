/*
 * Print settings that travel with an output stream. Each setting lives in a
 * word slot (iword) of the stream; a stream on which a setting was never
 * applied follows the calling thread's default. A Scope saves the settings of
 * a stream and restores them when it ends.
 *
 *   options::ioutils::applyDagThresh(out, 0);     // this stream only
 *   options::ioutils::Scope scope(out);           // restore on exit
 *   int64_t t = options::ioutils::getDagThresh(out);
 */
#ifndef QUZO__OPTIONS__IO_UTILS_H
#define QUZO__OPTIONS__IO_UTILS_H

#include <cstdint>
#include <ios>

#include "options/language.h"
#include "options/modes.h"

namespace quzo::internal::options::ioutils
{

/*
 * The print settings in their fixed order (the order in which their slots are
 * allocated, saved and restored), with the value type and the default that a
 * new thread starts with:
 *   X(Name, Type, initial thread default)
 */
#define QUZO_PRINT_SETTINGS(X)                                                \
  X(BvPrintConstsAsIndexedSymbols, bool, false)                               \
  X(DagThresh, int64_t, 1)                                                    \
  X(NodeDepth, int64_t, -1)                                                   \
  X(FlattenHOChains, bool, false)                                             \
  X(ModelUninterpPrint, ModelUninterpPrintMode, ModelUninterpPrintMode::NONE) \
  X(OutputLanguage, Language, Language::LANG_AUTO)                            \
  X(PrintArithLitToken, bool, false)                                          \
  X(PrintSkolemDefinitions, bool, false)

/*
 * For each setting X:
 *   applyX(stream, value)  stores the value in the stream's slot;
 *   getX(stream)           the value in force on the stream: its slot if the
 *                          setting was applied there, else the thread default;
 *   setDefaultX(value)     sets the calling thread's default.
 * In the slot, 0 means "never applied" and any other word is the value plus
 * 1024 (false is 1024, true 1025); the value -1024 therefore cannot be
 * stored and reads back as the thread default.
 */
#define QUZO_PRINT_SETTING_DECLARE(Name, Type, initial) \
  void apply##Name(std::ios_base& ios, Type value);     \
  Type get##Name(std::ios_base& ios);                   \
  void setDefault##Name(Type value);
QUZO_PRINT_SETTINGS(QUZO_PRINT_SETTING_DECLARE)
#undef QUZO_PRINT_SETTING_DECLARE

/**
 * Saves the slots of a stream and puts them back when it ends: a setting
 * applied on the stream gets its value back, and a setting never applied
 * there is unset again, so that the stream keeps following the thread
 * default.
 */
class Scope
{
 public:
  explicit Scope(std::ios_base& ios);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  std::ios_base& d_ios;
  /** The slot words, in the fixed order of the settings. */
#define QUZO_PRINT_SETTING_COUNT(Name, Type, initial) +1
  long d_saved[0 QUZO_PRINT_SETTINGS(QUZO_PRINT_SETTING_COUNT)];
#undef QUZO_PRINT_SETTING_COUNT
};

}  // namespace quzo::internal::options::ioutils

#endif
