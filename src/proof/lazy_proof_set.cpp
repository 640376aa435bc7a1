/* Sets of lazy proofs allocated on demand. */
#include "proof/lazy_proof_set.h"

namespace quzo::internal
{

LazyProofSet::LazyProofSet(Env& env, context::Context* c,
                           std::string namePrefix)
    : d_env(env), d_proofs(c), d_namePrefix(std::move(namePrefix))
{
}

LazyCDProof* LazyProofSet::allocateProof(context::Context* c)
{
  std::string name = d_namePrefix + "_" + std::to_string(d_proofs.size());
  auto pf = std::make_shared<LazyCDProof>(d_env, nullptr, c, name, true, true);
  d_proofs.push_back(pf);
  return pf.get();
}

}  // namespace quzo::internal
