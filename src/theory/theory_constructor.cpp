/* Creation of the theory objects. */
#include "theory/theory_constructor.h"

#include <memory>
#include <string>

#include "smt/env.h"
#include "theory/arith/theory_arith.h"
#include "support/check.h"
#include "theory/booleans/theory_bool.h"
#include "theory/builtin/theory_builtin.h"
#include "theory/output_channel.h"
#include "theory/theory_engine.h"
#include "theory/theory_placeholder.h"
#include "theory/uf/theory_uf.h"

namespace quzo::internal::theory
{

void TheoryConstructor::addTheory(TheoryEngine* te, TheoryId id)
{
  // The theories that are not built yet are placeholders. UF and bit-vectors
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
    case THEORY_QUANTIFIERS:
      break;
    case THEORY_ARRAYS:
      instance = "theory::arrays::";
      break;
    case THEORY_SAT_SOLVER:
    case THEORY_LAST:
      Unhandled() << id;
  }
  OutputChannel* out = te->makeOutputChannel(id);
  Env& env = te->getEnv();
  std::unique_ptr<Theory> t;
  if (id == THEORY_BUILTIN)
  {
    t = std::make_unique<builtin::TheoryBuiltin>(env, *out, Valuation(te));
  }
  else if (id == THEORY_BOOL)
  {
    t = std::make_unique<booleans::TheoryBool>(env, *out, Valuation(te));
  }
  else if (id == THEORY_ARITH)
  {
    t = std::make_unique<arith::TheoryArith>(env, *out, Valuation(te));
  }
  else if (id == THEORY_UF)
  {
    t = std::make_unique<uf::TheoryUF>(env, *out, Valuation(te), instance);
  }
  else
  {
    t = std::make_unique<TheoryPlaceholder>(id, env, *out, Valuation(te),
                                            instance);
  }
  te->setTheory(id, std::move(t));
}

}  // namespace quzo::internal::theory
