/*
 * The annotation and witness elimination converters: pattern lists go,
 * witness terms become skolems justified by collected axioms, and the
 * caches keep one skolem and one axiom per witness and converter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "expr/annotation_elim_node_converter.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "options/options.h"
#include "smt/elim_witness_converter.h"
#include "smt/env.h"
#include "theory/quantifiers/quantifiers_attributes.h"
#include "util/rational.h"

namespace quzo::internal::test
{
namespace
{

class EliminationConvertersTest : public ::testing::Test
{
 protected:
  EliminationConvertersTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_env(std::make_unique<Env>(d_nm, &d_opts)),
        d_x(NodeManager::mkBoundVar("x", d_nm->integerType())),
        d_bvl(d_nm->mkNode(kind::BOUND_VAR_LIST, d_x)),
        d_body(d_nm->mkNode(kind::GT, d_x, d_nm->mkConstInt(Rational(0)))),
        d_f(d_nm->mkVar(
            "f", d_nm->mkFunctionType(d_nm->integerType(), d_nm->integerType()),
            true)),
        d_pats(
            d_nm->mkNode(kind::INST_PATTERN_LIST,
                         d_nm->mkNode(kind::INST_PATTERN,
                                      d_nm->mkNode(kind::APPLY_UF, d_f, d_x))))
  {
  }

  Options d_opts;
  NodeManager* d_nm;
  std::unique_ptr<Env> d_env;
  Node d_x, d_bvl, d_body, d_f, d_pats;
};

TEST_F(EliminationConvertersTest, AnnotationsAreRemovedFromQuantifiers)
{
  Node withPats = d_nm->mkNode(kind::FORALL, d_bvl, d_body, d_pats);
  Node plain = d_nm->mkNode(kind::FORALL, d_bvl, d_body);
  Node nested = d_nm->mkNode(kind::AND, withPats,
                             d_nm->mkNode(kind::EXISTS, d_bvl, d_body, d_pats));
  AnnotationElimNodeConverter aec(d_nm);
  EXPECT_EQ(aec.convert(withPats), plain);
  EXPECT_EQ(aec.convert(plain), plain);
  EXPECT_EQ(aec.convert(nested),
            d_nm->mkNode(kind::AND, plain,
                         d_nm->mkNode(kind::EXISTS, d_bvl, d_body)));
}

TEST_F(EliminationConvertersTest, WitnessBecomesSkolemWithOneAxiom)
{
  Node w = d_nm->mkNode(kind::WITNESS, d_bvl, d_body);
  Node marker =
      theory::quantifiers::QuantAttributes::mkNonStandardAttribute(d_nm);
  Node q = d_nm->mkNode(kind::FORALL, d_bvl, d_body.notNode(),
                        d_nm->mkNode(kind::INST_PATTERN_LIST, marker));
  Node t = d_nm->mkNode(kind::ADD, w, w);
  ElimWitnessNodeConverter ewc(*d_env);
  Node c = ewc.convert(t);
  ASSERT_EQ(c.getKind(), kind::ADD);
  Node k = c[0];
  EXPECT_EQ(c[1], k);
  EXPECT_EQ(k.getKind(), kind::SKOLEM);
  EXPECT_EQ(k.getType(), w.getType());
  EXPECT_EQ(SkolemManager::getSkolemId(k), SkolemId::QUANTIFIERS_SKOLEMIZE);
  ASSERT_EQ(ewc.getExistentialAxioms().size(), 1u);
  EXPECT_EQ(ewc.getExistentialAxioms()[0], q.notNode());
  // Again with the same converter: the same skolem, no new axiom.
  EXPECT_EQ(ewc.convert(w), k);
  EXPECT_EQ(ewc.getExistentialAxioms().size(), 1u);
  // Another converter makes the same skolem and its own axiom.
  ElimWitnessNodeConverter other(*d_env);
  EXPECT_EQ(other.convert(w), k);
  EXPECT_EQ(other.getExistentialAxioms().size(), 1u);
  // The marker is shared and flags the formula as not standard.
  EXPECT_EQ(marker,
            theory::quantifiers::QuantAttributes::mkNonStandardAttribute(d_nm));
  EXPECT_TRUE(NodeManager::getAttribute(
      marker[0], theory::quantifiers::NonStandardMarkAttribute()));
}

TEST_F(EliminationConvertersTest, NestedAndAnnotatedWitnesses)
{
  // The inner witness is replaced first; the outer axiom mentions its skolem.
  Node y = NodeManager::mkBoundVar("y", d_nm->integerType());
  Node inner = d_nm->mkNode(kind::WITNESS, d_bvl, d_body);
  Node outer =
      d_nm->mkNode(kind::WITNESS, d_nm->mkNode(kind::BOUND_VAR_LIST, y),
                   d_nm->mkNode(kind::GT, y, inner));
  ElimWitnessNodeConverter ewc(*d_env);
  Node k = ewc.convert(outer);
  ASSERT_EQ(ewc.getExistentialAxioms().size(), 2u);
  Node innerK = ewc.convert(inner);
  Node outerAxiom = ewc.getExistentialAxioms()[1];
  EXPECT_EQ(outerAxiom[0][1], d_nm->mkNode(kind::GT, y, innerK).notNode());
  EXPECT_NE(k, innerK);
  // A witness with its own pattern list gives one pattern list: the
  // marker followed by the witness's patterns.
  Node annotated = d_nm->mkNode(kind::WITNESS, d_bvl, d_body, d_pats);
  ElimWitnessNodeConverter ewc2(*d_env);
  ewc2.convert(annotated);
  Node axiom = ewc2.getExistentialAxioms().at(0);
  ASSERT_EQ(axiom[0].getNumChildren(), 3u);
  EXPECT_EQ(axiom[0][2].getNumChildren(), 2u);
  EXPECT_EQ(axiom[0][2][1], d_pats[0]);
  // A term without witnesses collects nothing.
  ElimWitnessNodeConverter ewc3(*d_env);
  EXPECT_EQ(ewc3.convert(d_body), d_body);
  EXPECT_TRUE(ewc3.getExistentialAxioms().empty());
}

}  // namespace
}  // namespace quzo::internal::test
