/*
 * The common set-up of the model construction tests: an environment over
 * options of the test's choice, the model with its own equality engine in
 * a private context (as the model manager makes it), and an equality
 * engine standing for a theory whose classes are copied into the model.
 */
#ifndef QUZO__TEST__UNIT__THEORY__MODEL_TEST_FIXTURE_H
#define QUZO__TEST__UNIT__THEORY__MODEL_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "context/context.h"
#include "expr/node_manager.h"
#include "expr/uninterpreted_sort_value.h"
#include "options/options.h"
#include "smt/env.h"
#include "theory/logic_info.h"
#include "theory/model_test_rewriter.h"
#include "theory/theory_model.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory::test
{

class ModelFixture : public ::testing::Test
{
 protected:
  ModelFixture() : d_nm(NodeManager::currentNodeManager())
  {
    d_u = d_nm->mkSort("U");
    d_bool = d_nm->booleanType();
    d_fType = d_nm->mkFunctionType(d_u, d_u);
    d_gType = d_nm->mkFunctionType({d_u, d_u}, d_u);
    d_pType = d_nm->mkFunctionType(d_u, d_bool);
  }

  /** Builds the environment, the engines and the model from d_opts. */
  void init(const std::string& logic = "QF_UF")
  {
    d_env = std::make_unique<Env>(d_nm, &d_opts);
    d_env->finishInit(nullptr);
    LogicInfo li(logic);
    li.lock();
    d_env->setLogicInfo(li);
    d_rewriter.registerWith(d_env->getRewriter());
    d_modelContext = std::make_unique<context::Context>();
    d_modelEe = std::make_unique<eq::EqualityEngine>(
        *d_env, d_modelContext.get(), "DefaultModel::ee", false);
    d_model = std::make_unique<TheoryModel>(*d_env, "DefaultModel",
                                            d_opts.theory.assignFunctionValues);
    d_model->finishInit(d_modelEe.get());
    d_theoryEe = std::make_unique<eq::EqualityEngine>(
        *d_env, d_env->getContext(), "theory::ee", true);
    d_theoryEe->addFunctionKind(kind::APPLY_UF);
  }

  Node var(const std::string& name, const TypeNode& t)
  {
    return d_nm->mkVar(name, t, true);
  }
  Node sortValue(const TypeNode& t, uint32_t i)
  {
    return d_nm->mkConst(UninterpretedSortValue(t, Integer(i)));
  }
  Node apply(const Node& f, std::initializer_list<Node> args)
  {
    std::vector<Node> ch{f};
    ch.insert(ch.end(), args.begin(), args.end());
    return d_nm->mkNode(kind::APPLY_UF, ch);
  }
  Node eq(const Node& a, const Node& b)
  {
    return NodeManager::mkNode(kind::EQUAL, a, b);
  }
  Node tt() { return d_nm->mkConst(true); }
  Node ff() { return d_nm->mkConst(false); }
  /** Asserts a literal (an equality, a predicate or a negation of either)
   * into the theory's engine. */
  void assertTheory(const Node& lit)
  {
    bool pol = lit.getKind() != kind::NOT;
    Node atom = pol ? lit : lit[0];
    if (atom.getKind() == kind::EQUAL)
    {
      d_theoryEe->assertEquality(atom, pol, lit);
    }
    else
    {
      d_theoryEe->assertPredicate(atom, pol, lit);
    }
  }

  NodeManager* d_nm;
  TypeNode d_u, d_bool, d_fType, d_gType, d_pType;
  Options d_opts;
  std::unique_ptr<Env> d_env;
  ModelTestRewriter d_rewriter;
  std::unique_ptr<context::Context> d_modelContext;
  std::unique_ptr<eq::EqualityEngine> d_modelEe;
  std::unique_ptr<TheoryModel> d_model;
  std::unique_ptr<eq::EqualityEngine> d_theoryEe;
};

}  // namespace quzo::internal::theory::test

#endif
