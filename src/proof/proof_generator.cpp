/* Default operations of proof generators. */
#include "proof/proof_generator.h"

#include <ostream>

#include "proof/proof_node.h"
#include "support/check.h"

namespace quzo::internal
{

std::ostream& operator<<(std::ostream& out, CDPOverwrite opol)
{
  switch (opol)
  {
    case CDPOverwrite::ALWAYS:
      return out << "ALWAYS";
    case CDPOverwrite::ASSUME_ONLY:
      return out << "ASSUME_ONLY";
    case CDPOverwrite::NEVER:
      return out << "NEVER";
  }
  return out << "CDPOverwrite:unknown";
}

ProofGenerator::~ProofGenerator() {}

std::shared_ptr<ProofNode> ProofGenerator::getProofFor(Node)
{
  Unreachable() << "ProofGenerator::getProofFor: " << identify()
                << " has no implementation";
}

bool ProofGenerator::hasProofFor(Node)
{
  return true;
}

}  // namespace quzo::internal
