/* Creation of the theory objects. */
#include "theory/theory_constructor.h"

#include <memory>
#include <string>

#include "smt/env.h"
#include "support/check.h"
#include "theory/output_channel.h"
#include "theory/theory_engine.h"
#include "theory/theory_placeholder.h"

namespace quzo::internal::theory
{

void TheoryConstructor::addTheory(TheoryEngine* te, TheoryId id)
{
  // Theories that are not built yet are placeholders. UF and bit-vectors
  // take the empty instance name, arrays "theory::arrays::", the others
  // none (which is empty as well).
  std::string instance;
  switch (id)
  {
    case THEORY_BUILTIN:
    case THEORY_BOOL:
    case THEORY_UF:
    case THEORY_ARITH:
    case THEORY_BV:
    case THEORY_FF:
    case THEORY_FP:
    case THEORY_DATATYPES:
    case THEORY_SEP:
    case THEORY_SETS:
    case THEORY_BAGS:
    case THEORY_STRINGS:
    case THEORY_QUANTIFIERS: break;
    case THEORY_ARRAYS: instance = "theory::arrays::"; break;
    case THEORY_SAT_SOLVER:
    case THEORY_LAST: Unhandled() << id;
  }
  OutputChannel* out = te->makeOutputChannel(id);
  te->setTheory(id,
                std::make_unique<TheoryPlaceholder>(
                    id, te->getEnv(), *out, Valuation(te), instance));
}

}  // namespace quzo::internal::theory
