/*
 * The module of a user plug-in, driven through a theory engine over fakes:
 * its lemmas (with eliminated variables replaced), what it hears, its name
 * and identifier.
 */
#include <gtest/gtest.h>

#include "expr/plugin.h"
#include "expr/skolem_manager.h"
#include "theory/engine_test_helper.h"
#include "theory/plugin_module.h"
#include "theory/trust_substitution_map.h"

namespace quzo::internal::theory::test
{
namespace
{

class FakePlugin : public Plugin
{
 public:
  FakePlugin(const std::string& name)
      : Plugin(NodeManager::currentNodeManager()), d_name(name)
  {
  }
  std::vector<Node> check() override
  {
    ++d_checks;
    return d_lemmas;
  }
  void notifySatClause(const Node& cl) override { d_clauses.push_back(cl); }
  void notifyTheoryLemma(const Node& lem) override { d_heard.push_back(lem); }
  std::string getName() override { return d_name; }

  std::string d_name;
  int d_checks = 0;
  std::vector<Node> d_lemmas, d_clauses, d_heard;
};

class PluginModuleTest : public ::testing::Test
{
 protected:
  PluginModuleTest()
      : d_nm(NodeManager::currentNodeManager()),
        d_u(d_nm->mkSort("U")),
        d_x(d_nm->mkVar("x", d_u, true)),
        d_y(d_nm->mkVar("y", d_u, true)),
        d_p(d_nm->mkVar("P", d_nm->mkFunctionType(d_u, d_nm->booleanType()),
                        true)),
        d_px(d_nm->mkNode(kind::APPLY_UF, d_p, d_x)),
        d_py(d_nm->mkNode(kind::APPLY_UF, d_p, d_y))
  {
  }
  NodeManager* d_nm;
  TypeNode d_u;
  Node d_x, d_y, d_p, d_px, d_py;
};

TEST_F(PluginModuleTest, LemmasAreAskedAtEveryCheckAndSentSubstituted)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  FakePlugin quiet("quiet"), loud("loud");
  h.env().addPlugin(&quiet);
  h.env().addPlugin(&loud);
  h.finishInit();
  h.te().check(Theory::EFFORT_STANDARD);
  EXPECT_EQ(quiet.d_checks, 1);
  EXPECT_TRUE(h.d_pe.d_lemmas.empty());
  // x was eliminated by preprocessing: the lemma arrives over y, as is.
  h.env().getTopLevelSubstitutions()->addSubstitution(d_x, d_y);
  Node lem = d_px.orNode(d_px.notNode());
  loud.d_lemmas = {lem};
  h.te().check(Theory::EFFORT_FULL);
  EXPECT_EQ(quiet.d_checks, 2);
  ASSERT_EQ(h.d_pe.d_lemmas.size(), 1u);
  EXPECT_EQ(h.d_pe.d_lemmas[0].first, d_py.orNode(d_py.notNode()));
  EXPECT_EQ(h.d_pe.d_lemmas[0].second, InferenceId::PLUGIN_LEMMA);
  // The other plug-in heard of it; the sender did not.
  EXPECT_EQ(quiet.d_heard, std::vector<Node>{d_py.orNode(d_py.notNode())});
  EXPECT_TRUE(loud.d_heard.empty());
  EXPECT_EQ(h.stat("Plugin::loud::lemmas"), 1);
}

TEST_F(PluginModuleTest, PluginsHearSharableLemmasAndTheirSkolemLemmas)
{
  EngineHarness h("QF_UF", {THEORY_UF});
  FakePlugin p("p");
  h.env().addPlugin(&p);
  h.finishInit();
  Node k = d_nm->mkDummySkolem("k", d_u, "", 0);
  Node pk = d_nm->mkNode(kind::APPLY_UF, d_p, k);
  PluginModule module(h.env(), &h.te(), &p);
  // The lemma itself mentions a dummy skolem and cannot be shared; its
  // skolem lemmas are forwarded one by one.
  module.notifyLemma(pk.orNode(d_px), InferenceId::NONE, LemmaFlag::NONE,
                     {d_px, pk, d_py}, {});
  EXPECT_EQ(p.d_heard, (std::vector<Node>{d_px, d_py}));
  // Theory lemmas reach the plug-in through the engine.
  p.d_heard.clear();
  h.th(THEORY_UF).getOutputChannel().lemma(d_px.orNode(d_py),
                                           InferenceId::NONE);
  EXPECT_EQ(p.d_heard, std::vector<Node>{d_px.orNode(d_py)});
  // Identifiers follow construction order.
  PluginModule second(h.env(), &h.te(), &p);
  EXPECT_EQ(second.getId(), module.getId() + 1);
}

TEST_F(PluginModuleTest, PluginExceptionsReachTheCaller)
{
  class Throwing : public FakePlugin
  {
   public:
    Throwing() : FakePlugin("throwing") {}
    std::vector<Node> check() override { throw Exception("plug-in failed"); }
  };
  EngineHarness h("QF_UF", {THEORY_UF});
  Throwing t;
  h.env().addPlugin(&t);
  h.finishInit();
  EXPECT_THROW(h.te().check(Theory::EFFORT_FULL), Exception);
}

}  // namespace
}  // namespace quzo::internal::theory::test
