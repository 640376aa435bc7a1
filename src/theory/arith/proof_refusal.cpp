/* The refusal of the arithmetic proofs that are not built yet. */
#include "theory/arith/proof_refusal.h"

#include <string>

#include "support/exception.h"

namespace quzo::internal::theory::arith
{

void refuseArithProof(const char* operation)
{
  throw Exception(std::string("proofs of linear arithmetic are not built yet (") +
                  operation +
                  "); use a proof mode that does not produce theory proofs");
}

}  // namespace quzo::internal::theory::arith
