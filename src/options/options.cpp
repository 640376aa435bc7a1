/* Construction and copying of the options object. */
#include "options/options.h"

#include "options/option_handlers.h"

namespace quzo::internal
{

Options::Options() : d_handlers(std::make_unique<options::OptionHandlers>(this))
{
}

Options::~Options() = default;

void Options::copyValues(const Options& other)
{
  if (this == &other) return;
#define QUZO_MODULE(module, Record) *d_##module = *other.d_##module;
#include "options/all_options.def"
}

}  // namespace quzo::internal
