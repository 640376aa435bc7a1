/*
 * Proof of the public interface.
 */
#include "interface/quzo_proof.h"

#include <sstream>

#include "expr/node.h"
#include "interface/check.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "util/rational.h"

namespace quzo
{

Proof::Proof() : d_tm(nullptr) {}

Proof::Proof(TermManager* tm, std::shared_ptr<internal::ProofNode> p)
    : d_proofNode(std::move(p)), d_tm(tm)
{
}

Proof::~Proof() = default;

bool Proof::isNull() const { return d_proofNode == nullptr; }

ProofRule Proof::getRule() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  return d_proofNode == nullptr ? ProofRule::UNKNOWN : d_proofNode->getRule();
  QUZO_API_TRY_CATCH_END;
}

ProofRewriteRule Proof::getRewriteRule() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  if (d_proofNode == nullptr) return ProofRewriteRule::NONE;
  ProofRule r = d_proofNode->getRule();
  QUZO_API_CHECK(r == ProofRule::DSL_REWRITE || r == ProofRule::THEORY_REWRITE)
      << "expected `getRule()` to return `DSL_REWRITE` or `THEORY_REWRITE`, "
         "got "
      << r << " instead.";
  /* The first argument is the integer constant of the rule's number. */
  const internal::Node& id = d_proofNode->getArguments()[0];
  uint32_t n = static_cast<uint32_t>(
      id.getConst<internal::Rational>().getNumerator().getUnsignedLong());
  return static_cast<ProofRewriteRule>(n);
  QUZO_API_TRY_CATCH_END;
}

Term Proof::getResult() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  if (d_proofNode == nullptr) return Term();
  return Term(d_tm, d_proofNode->getResult());
  QUZO_API_TRY_CATCH_END;
}

std::vector<Proof> Proof::getChildren() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  std::vector<Proof> children;
  if (d_proofNode == nullptr) return children;
  for (const std::shared_ptr<internal::ProofNode>& c :
       d_proofNode->getChildren())
  {
    children.emplace_back(d_tm, c);
  }
  return children;
  QUZO_API_TRY_CATCH_END;
}

std::vector<Term> Proof::getArguments() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  if (d_proofNode == nullptr) return {};
  return Term::nodeVectorToTerms(d_tm, d_proofNode->getArguments());
  QUZO_API_TRY_CATCH_END;
}

bool Proof::operator==(const Proof& p) const
{
  return d_proofNode == p.d_proofNode;
}

bool Proof::operator!=(const Proof& p) const { return !(*this == p); }

const std::shared_ptr<internal::ProofNode>& Proof::getProofNode() const
{
  return d_proofNode;
}

}  // namespace quzo

size_t std::hash<quzo::Proof>::operator()(const quzo::Proof& p) const
{
  return p.isNull() ? 0
                    : static_cast<size_t>(quzo::internal::proofNodeStructuralHash(
                          p.getProofNode().get()));
}
