/*
 * The option values of one solver: one record per module, generated from the
 * option table (options/all_options.def). Every field of a record is
 * followed by its set-by-user flag (field##WasSetByUser), which only setting
 * an option by name turns on. Code reads options through the views, as plain
 * field reads:
 *
 *   if (options.smt.produceModels) ...
 *   int64_t t = options.printer.dagThresh;
 *
 * and writes them through the write accessors (options.write_smt()), which
 * leave the set-by-user flags alone unless the writer sets them.
 */
#ifndef QUZO__OPTIONS__OPTIONS_H
#define QUZO__OPTIONS__OPTIONS_H

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "options/language.h"
#include "options/managed_streams.h"
#include "options/modes.h"

namespace quzo::internal
{

namespace options
{

class OptionHandlers;

/** The enabled output tags: bit i stands for the OutputTag of value i. */
using OutputTagSet = std::bitset<ModeTable<OutputTag>::count>;

/*
 * The module records, plain aggregates. Fields follow the byte order of the
 * option names, then come the fields that no option name reaches.
 */
#define QUZO_MODULE(module, Record) \
  struct Record                     \
  {
#define QUZO_OPTION(module, field, name, Kind, Type, initial, minimum, \
                    maximum, category, step)                           \
  Type field = initial;                                                \
  bool field##WasSetByUser = false;
#define QUZO_FIELD(module, field, Type, initial) \
  Type field = initial;                          \
  bool field##WasSetByUser = false;
#define QUZO_MODULE_END(module) \
  }                             \
  ;
#include "options/all_options.def"

}  // namespace options

/**
 * The option values of one solver. The module records are allocated
 * separately and never move, so references to a record or a view stay valid
 * for the object's life, also across copyValues. Not copyable: use
 * copyValues.
 */
class Options
{
 public:
  /** Every option at its initial value, every set-by-user flag false. */
  Options();
  /** Destroys the handlers, then the records from the last module back. */
  ~Options();
  Options(const Options&) = delete;
  Options& operator=(const Options&) = delete;

  /**
   * Assigns every record from other's, values and set-by-user flags
   * together; managed streams then share other's streams. The handlers stay
   * bound to this object. Copying an object onto itself does nothing.
   */
  void copyValues(const Options& other);

  /* Modifiable access to a module's record: write_arith() and so on. */
#define QUZO_MODULE(module, Record) \
  options::Record& write_##module() \
  {                                 \
    return *d_##module;             \
  }
#include "options/all_options.def"

  /** The handlers that setting an option by name runs. */
  options::OptionHandlers& handler()
  {
    return *d_handlers;
  }

 private:
  /* The records, in module order, declared before the views that bind to
   * them and destroyed after them. */
#define QUZO_MODULE(module, Record)             \
  std::unique_ptr<options::Record> d_##module = \
      std::make_unique<options::Record>();
#include "options/all_options.def"

 public:
  /* The read-only views, one per module, named after it. */
#define QUZO_MODULE(module, Record) const options::Record& module = *d_##module;
#include "options/all_options.def"

 private:
  /** Created last, destroyed first. */
  std::unique_ptr<options::OptionHandlers> d_handlers;
};

}  // namespace quzo::internal

#endif
