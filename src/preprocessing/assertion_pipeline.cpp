/* The assertion pipeline: appending with AND splitting, replacing,
 * rewriting, the conflict marker and the flags of one check. */
#include "preprocessing/assertion_pipeline.h"

#include "expr/node_manager.h"
#include "support/exception.h"

namespace quzo::internal::preprocessing
{

AssertionPipeline::AssertionPipeline(Env& env)
    : EnvObj(env), d_false(nodeManager()->mkConst(false))
{
}

AssertionPipeline::~AssertionPipeline() {}

bool AssertionPipeline::isSubstitutionAssertion(size_t i) const
{
  return d_storeSubstsInAsserts &&
         d_substsIndices.find(i) != d_substsIndices.end();
}

void AssertionPipeline::push_back(Node n, bool isInput, ProofGenerator* pg,
                                  TrustId trustId, bool rewrite)
{
  // Proofs cannot be on (attachProofGenerator refuses), so the generator,
  // the trust id and the input flag only matter for the justification that
  // a proof-producing pipeline would record.
  (void)isInput;
  (void)pg;
  (void)trustId;
  if (d_conflict)
  {
    return;
  }
  if (n == d_false)
  {
    setConflict();
    return;
  }
  if (n.getKind() == kind::AND)
  {
    // Collect the leaves of the nested conjunction from left to right: the
    // children go onto the stack in reverse, so the leftmost comes off
    // first.
    std::vector<Node> conjuncts;
    std::vector<TNode> toVisit{n};
    while (!toVisit.empty())
    {
      TNode c = toVisit.back();
      toVisit.pop_back();
      if (c.getKind() == kind::AND)
      {
        for (size_t i = c.getNumChildren(); i > 0; --i)
        {
          toVisit.push_back(c[i - 1]);
        }
      }
      else
      {
        conjuncts.push_back(c);
      }
    }
    for (const Node& c : conjuncts)
    {
      // After a false conjunct the pipeline is in conflict and these calls
      // do nothing.
      push_back(c, false, nullptr, TrustId::UNKNOWN_PREPROCESS_LEMMA, rewrite);
    }
    return;
  }
  d_nodes.push_back(n);
  if (rewrite)
  {
    rewriteAt(d_nodes.size() - 1);
  }
}

void AssertionPipeline::pushTrustNode(const TrustNode& trn, TrustId trustId,
                                      bool rewrite)
{
  push_back(trn.getProven(), false, trn.getGenerator(), trustId, rewrite);
}

void AssertionPipeline::replace(size_t i, Node n, ProofGenerator* pg,
                                TrustId trustId)
{
  (void)pg;
  (void)trustId;
  Assert(i < d_nodes.size()) << "replace: position out of range";
  if (n == d_nodes[i])
  {
    return;
  }
  if (n == d_false)
  {
    setConflict();
  }
  else
  {
    d_nodes[i] = n;
  }
}

void AssertionPipeline::replaceByRewrite(size_t i, const TrustNode& trn,
                                         TrustId trustId)
{
  if (trn.isNull())
  {
    return;
  }
  replace(i, trn.getNode(), trn.getGenerator(), trustId);
}

void AssertionPipeline::rewriteAt(size_t i)
{
  Assert(i < d_nodes.size()) << "rewriteAt: position out of range";
  Node r = rewrite(d_nodes[i]);
  if (r == d_nodes[i])
  {
    return;
  }
  if (r == d_false)
  {
    setConflict();
  }
  else
  {
    d_nodes[i] = r;
  }
}

void AssertionPipeline::pushSubstitutionAssertion(Node n, ProofGenerator* pg,
                                                  TrustId trustId)
{
  size_t start = d_nodes.size();
  push_back(n, false, pg, trustId, true);
  // A conflict set by this push on an empty pipeline leaves the one
  // assertion false at position 0, which is then recorded too.
  for (size_t i = start; i < d_nodes.size(); ++i)
  {
    d_substsIndices.insert(i);
  }
}

void AssertionPipeline::setConflict()
{
  d_conflict = true;
  d_nodes.clear();
  d_skolemMap.clear();
  d_nodes.push_back(d_false);
}

void AssertionPipeline::setNegated()
{
  if (d_isRefutationUnsound || d_isModelUnsound)
  {
    throw LogicException(
        "Cannot negate the preprocessed assertions when already marked as "
        "refutation or model unsound.");
  }
  d_isNegated = true;
}

void AssertionPipeline::enableSubstitutionAssertions()
{
  d_storeSubstsInAsserts = true;
  d_nodes.push_back(nodeManager()->mkConst(true));
}

void AssertionPipeline::attachProofGenerator(
    smt::PreprocessProofGenerator* pppg)
{
  (void)pppg;
  throw Exception(
      "proofs of preprocessing are not available yet: the preprocessing "
      "proof generator is not built");
}

void AssertionPipeline::clear()
{
  d_conflict = false;
  d_isRefutationUnsound = false;
  d_isModelUnsound = false;
  d_isNegated = false;
  d_nodes.clear();
  d_skolemMap.clear();
  d_substsIndices.clear();
}

}  // namespace quzo::internal::preprocessing
