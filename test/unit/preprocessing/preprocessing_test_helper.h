/*
 * A fixture for the preprocessing tests: an environment whose rewriter
 * folds terms with constant children (through the evaluator), a pass
 * context without engines, and a few Boolean and integer symbols.
 */
#ifndef QUZO__TEST__UNIT__PREPROCESSING__PREPROCESSING_TEST_HELPER_H
#define QUZO__TEST__UNIT__PREPROCESSING__PREPROCESSING_TEST_HELPER_H

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "expr/node_manager.h"
#include "options/options.h"
#include "preprocessing/preprocessing_pass_context.h"
#include "smt/env.h"
#include "theory/evaluator.h"
#include "theory/rewriter.h"
#include "theory/theory_rewriter.h"
#include "util/resource_manager.h"

namespace quzo::internal::preprocessing
{

/** Replaces a term whose children are all constants by its value. */
class FoldingRewriter : public theory::TheoryRewriter
{
 public:
  FoldingRewriter()
      : theory::TheoryRewriter(NodeManager::currentNodeManager()),
        d_eval(nullptr)
  {
  }
  theory::RewriteResponse preRewrite(TNode n) override
  {
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }
  theory::RewriteResponse postRewrite(TNode n) override
  {
    if (n.getNumChildren() > 0)
    {
      bool allConst = true;
      for (const Node& c : n) allConst = allConst && c.isConst();
      if (allConst)
      {
        Node v = d_eval.eval(n, {}, {});
        if (!v.isNull())
        {
          return theory::RewriteResponse(theory::RewriteStatus::DONE, v);
        }
      }
    }
    return theory::RewriteResponse(theory::RewriteStatus::DONE, n);
  }

 private:
  theory::Evaluator d_eval;
};

/** Sets the option verbosity to 2. */
inline void verbosityTwo(Options& opts)
{
  opts.write_base().verbosity = 2;
}

class PreprocessingTest : public ::testing::Test
{
 protected:
  explicit PreprocessingTest(
      const std::function<void(Options&)>& setOptions = {})
      : d_nm(NodeManager::currentNodeManager())
  {
    Options opts;
    if (setOptions) setOptions(opts);
    d_env = std::make_unique<Env>(d_nm, &opts);
    d_env->finishInit(nullptr);
    for (theory::TheoryId t : {theory::THEORY_BUILTIN, theory::THEORY_BOOL,
                               theory::THEORY_UF, theory::THEORY_ARITH})
    {
      d_env->getRewriter()->registerTheoryRewriter(t, &d_folding);
    }
    d_ctx = std::make_unique<PreprocessingPassContext>(*d_env, nullptr, nullptr,
                                                       nullptr);
    TypeNode b = d_nm->booleanType();
    d_a = d_nm->mkVar("a", b, true);
    d_b = d_nm->mkVar("b", b, true);
    d_c = d_nm->mkVar("c", b, true);
    d_d = d_nm->mkVar("d", b, true);
    TypeNode i = d_nm->integerType();
    d_x = d_nm->mkVar("x", i, true);
    d_y = d_nm->mkVar("y", i, true);
    d_z = d_nm->mkVar("z", i, true);
    d_true = d_nm->mkConst(true);
    d_false = d_nm->mkConst(false);
  }

  Node mkInt(int64_t v) { return d_nm->mkConstInt(Rational(v)); }
  uint64_t preprocessSteps() const
  {
    return d_env->getResourceManager()->getResourceCount(
        Resource::PreprocessStep);
  }

  NodeManager* d_nm;
  FoldingRewriter d_folding;
  std::unique_ptr<Env> d_env;
  std::unique_ptr<PreprocessingPassContext> d_ctx;
  Node d_a, d_b, d_c, d_d, d_x, d_y, d_z, d_true, d_false;
};

}  // namespace quzo::internal::preprocessing

#endif
