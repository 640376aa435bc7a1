/* Out-of-line destructors of the option errors. */
#include "options/option_exception.h"

namespace quzo::internal
{

OptionException::~OptionException() = default;
OptionHelpException::~OptionHelpException() = default;
FatalOptionException::~FatalOptionException() = default;

}  // namespace quzo::internal
