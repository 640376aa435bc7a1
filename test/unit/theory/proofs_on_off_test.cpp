/*
 * One corpus of rewrites and substitutions run with proofs off and with
 * proofs on: the normal forms and substitution results must be the same,
 * and every proof produced must check step by step, be closed and prove
 * exactly the equality it was produced for. Each run has a thread (and so a
 * node manager and rewrite caches) of its own, and builds the corpus in the
 * same order, so that nothing one run caches or creates can reach the
 * other.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "expr/node_manager.h"
#include "proof/deep_proof_check.h"
#include "proof/proof_node.h"
#include "proof/trust_id.h"
#include "theory/rewrite_proof_env.h"
#include "theory/rewriter.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::test
{
namespace
{

/** Random Boolean formulas over uninterpreted terms. */
class CorpusGenerator
{
 public:
  CorpusGenerator(NodeManager* nm, uint32_t seed) : d_nm(nm), d_rng(seed)
  {
    TypeNode b = nm->booleanType();
    TypeNode u = nm->mkSort("U");
    for (int i = 0; i < 4; ++i)
    {
      d_props.push_back(nm->mkVar("p" + std::to_string(i), b, true));
      d_terms.push_back(nm->mkVar("x" + std::to_string(i), u, true));
    }
    d_f = nm->mkVar("f", nm->mkFunctionType(u, u), true);
    d_g = nm->mkVar("g", nm->mkFunctionType({u, u}, u), true);
    d_pred = nm->mkVar("P", nm->mkFunctionType(u, b), true);
  }
  /** A formula whose variables have indices at least lo. */
  Node formula(int depth, int lo = 0)
  {
    if (depth <= 0 || pick(6) == 0)
    {
      switch (pick(4))
      {
        case 0:
          return d_nm->mkConst(pick(2) == 0);
        case 1:
          return d_nm->mkNode(kind::APPLY_UF, {d_pred, term(1, lo)});
        default:
          return d_props[lo + pick(4 - lo)];
      }
    }
    switch (pick(9))
    {
      case 0:
        return formula(depth - 1, lo).notNode();
      case 1:
      case 2:
      {
        std::vector<Node> cs;
        for (uint32_t i = 0, n = 2 + pick(3); i < n; ++i)
        {
          cs.push_back(formula(depth - 1, lo));
        }
        return d_nm->mkNode(pick(2) == 0 ? kind::AND : kind::OR, cs);
      }
      case 3:
        return d_nm->mkNode(kind::IMPLIES, formula(depth - 1, lo),
                            formula(depth - 1, lo));
      case 4:
        return d_nm->mkNode(kind::XOR, formula(depth - 1, lo),
                            formula(depth - 1, lo));
      case 5:
        return d_nm->mkNode(kind::ITE, formula(depth - 1, lo),
                            formula(depth - 1, lo), formula(depth - 1, lo));
      case 6:
        return formula(depth - 1, lo).eqNode(formula(depth - 1, lo));
      default:
        return term(depth - 1, lo).eqNode(term(depth - 1, lo));
    }
  }
  /** An uninterpreted term whose variables have indices at least lo. */
  Node term(int depth, int lo = 0)
  {
    if (depth <= 0 || pick(4) == 0) return d_terms[lo + pick(4 - lo)];
    switch (pick(3))
    {
      case 0:
        return d_nm->mkNode(kind::APPLY_UF, {d_f, term(depth - 1, lo)});
      case 1:
        return d_nm->mkNode(kind::APPLY_UF,
                            {d_g, term(depth - 1, lo), term(depth - 1, lo)});
      default:
        return d_nm->mkNode(kind::ITE, formula(depth - 1, lo),
                            term(depth - 1, lo), term(depth - 1, lo));
    }
  }
  uint32_t pick(uint32_t n) { return d_rng() % n; }

  NodeManager* d_nm;
  std::mt19937 d_rng;
  std::vector<Node> d_props;
  std::vector<Node> d_terms;
  Node d_f, d_g, d_pred;
};

/** What one run observed, printed, in corpus order. */
struct RunResult
{
  std::vector<std::string> d_normalForms;
  std::vector<std::string> d_substituted;
  size_t d_proofsChecked = 0;
  /** Terms that rewriting changed. */
  size_t d_changed = 0;
  /** Applications of substitutions that the checker could not confirm. */
  size_t d_trustedApplications = 0;
};

std::string str(const Node& n)
{
  std::ostringstream ss;
  ss << n;
  return ss.str();
}

RunResult runCorpus(bool proofs, uint32_t seed)
{
  RunResult res;
  RewriteProofEnv te(proofs);
  NodeManager* nm = te.nm();
  theory::Rewriter* rr = te.rewriter();
  CorpusGenerator gen(nm, seed);
  // The whole corpus first, so that both runs create it identically.
  std::vector<Node> corpus;
  for (int i = 0; i < 150; ++i) corpus.push_back(gen.formula(4));
  std::vector<std::pair<Node, Node>> subs{{gen.d_terms[0], gen.term(2, 2)},
                                          {gen.d_props[0], gen.formula(2, 2)},
                                          {gen.d_terms[1], gen.term(2, 2)},
                                          {gen.d_props[1], gen.formula(2, 2)}};

  auto check = [&](const TrustNode& tn)
  {
    ASSERT_NE(tn.getGenerator(), nullptr);
    std::shared_ptr<ProofNode> pf =
        tn.getGenerator()->getProofFor(tn.getProven());
    EXPECT_TRUE(proofChecks(te.checker(), pf, tn.getProven()));
    ++res.d_proofsChecked;
    if (pf->getRule() == ProofRule::TRUST &&
        pf->getArguments()[0] == mkTrustId(nm, TrustId::SUBS_MAP))
    {
      ++res.d_trustedApplications;
    }
  };
  for (size_t i = 0; i < corpus.size(); ++i)
  {
    const Node& t = corpus[i];
    if (!proofs)
    {
      Node nf = rr->rewrite(t);
      res.d_changed += nf != t ? 1 : 0;
      res.d_normalForms.push_back(str(nf));
      continue;
    }
    // Every other term is cached by a plain rewrite first, which the
    // rewrite with proof must redo to record its steps.
    if (i % 2 == 1) rr->rewrite(t);
    TrustNode tn = rr->rewriteWithProof(t);
    res.d_normalForms.push_back(str(tn.getNode()));
    EXPECT_EQ(rr->rewrite(t), tn.getNode()) << t;
    check(tn);
  }
  theory::TrustSubstitutionMap tsm(te.env(), te.env().getUserContext(), "c");
  for (size_t k = 0; k < subs.size(); ++k)
  {
    tsm.addSubstitution(subs[k].first, subs[k].second);
    for (size_t i = k; i < corpus.size(); i += subs.size())
    {
      TrustNode tn = tsm.applyTrusted(corpus[i], rr);
      res.d_substituted.push_back(tn.isNull() ? "unchanged"
                                              : str(tn.getNode()));
      if (proofs && !tn.isNull()) check(tn);
    }
  }
  return res;
}

TEST(ProofsOnAndOff, SameNormalFormsAndCheckedProofs)
{
  for (uint32_t seed : {7u, 20240611u})
  {
    RunResult off, on;
    std::thread([&] { off = runCorpus(false, seed); }).join();
    std::thread([&] { on = runCorpus(true, seed); }).join();
    EXPECT_EQ(off.d_normalForms, on.d_normalForms) << "seed " << seed;
    EXPECT_EQ(off.d_substituted, on.d_substituted) << "seed " << seed;
    EXPECT_EQ(off.d_proofsChecked, 0u);
    EXPECT_GT(on.d_proofsChecked, on.d_normalForms.size());
    // The corpus exercises rewriting, and the checker confirms every
    // application of the substitutions (no trusted fallback).
    EXPECT_GT(off.d_changed, off.d_normalForms.size() / 2);
    EXPECT_EQ(on.d_trustedApplications, 0u);
  }
}

}  // namespace
}  // namespace quzo::internal::test
