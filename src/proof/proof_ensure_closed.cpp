/* Closedness checks of proofs and generators. */
#include "proof/proof_ensure_closed.h"

#include <algorithm>
#include <sstream>

#include "options/options.h"
#include "proof/proof_generator.h"
#include "proof/proof_node.h"
#include "proof/proof_node_algorithm.h"
#include "support/check.h"

namespace quzo::internal
{

namespace
{

void ensureClosedWrtInternal(const Options& opts, Node proven,
                             ProofGenerator* pg, ProofNode* pnp,
                             const std::vector<Node>& assumps, const char* c,
                             const char* ctx, bool reqGen)
{
  if (!opts.smt.produceProofs ||
      opts.proof.proofCheck != options::ProofCheckMode::EAGER)
  {
    return;
  }
  std::stringstream hint;
  hint << ", use -t " << c << " for details"
       << ", use -t dump-proof-error for details on proof";
  std::stringstream desc;
  if (pnp != nullptr)
  {
    desc << "ProofNode in context " << ctx;
  }
  else
  {
    desc << "ProofGenerator: " << (pg == nullptr ? "null" : pg->identify())
         << " in context " << ctx;
  }
  // Keeps a proof made by the generator alive during the check.
  std::shared_ptr<ProofNode> pn;
  if (pnp == nullptr)
  {
    if (pg == nullptr)
    {
      if (reqGen)
      {
        Unreachable() << "...ensureClosed: no generator in context " << ctx
                      << hint.str();
      }
      return;
    }
    pn = pg->getProofFor(proven);
    if (pn == nullptr)
    {
      AlwaysAssert(false) << "...ensureClosed: null proof from " << desc.str()
                          << hint.str();
    }
    pnp = pn.get();
  }
  std::vector<Node> fassumps;
  expr::getFreeAssumptions(pnp, fassumps);
  bool isClosed = std::all_of(fassumps.begin(), fassumps.end(),
                              [&assumps](const Node& fa) {
                                return std::find(assumps.begin(), assumps.end(),
                                                 fa) != assumps.end();
                              });
  AlwaysAssert(isClosed) << "...ensureClosed: open proof from " << desc.str()
                         << hint.str();
}

}  // namespace

void ensureGeneratorClosed(const Options& opts, Node proven, ProofGenerator* pg,
                           const char* c, const char* ctx, bool reqGen)
{
  ensureClosedWrtInternal(opts, proven, pg, nullptr, {}, c, ctx, reqGen);
}

void ensureGeneratorClosedWrt(const Options& opts, Node proven,
                              ProofGenerator* pg,
                              const std::vector<Node>& assumps, const char* c,
                              const char* ctx, bool reqGen)
{
  ensureClosedWrtInternal(opts, proven, pg, nullptr, assumps, c, ctx, reqGen);
}

void ensureProofClosed(const Options& opts, ProofNode* pn, const char* c,
                       const char* ctx)
{
  ensureClosedWrtInternal(opts, Node::null(), nullptr, pn, {}, c, ctx, false);
}

void ensureProofClosedWrt(const Options& opts, ProofNode* pn,
                          const std::vector<Node>& assumps, const char* c,
                          const char* ctx)
{
  ensureClosedWrtInternal(opts, Node::null(), nullptr, pn, assumps, c, ctx,
                          false);
}

}  // namespace quzo::internal
