/* The node converter walk: hook calls, caching, idempotence, type checks. */
#include "expr/node_converter.h"

#include <gtest/gtest.h>

#include <map>

#include "expr/node_manager.h"

namespace quzo::internal
{
namespace
{

/** Records how often each hook ran on each term. */
class CountingConverter : public NodeConverter
{
 public:
  CountingConverter(NodeManager* nm) : NodeConverter(nm, true) {}
  std::map<Node, int> d_pre, d_post;

 protected:
  Node preConvert(Node n) override
  {
    ++d_pre[n];
    return n;
  }
  Node postConvert(Node n) override
  {
    ++d_post[n];
    return n;
  }
};

/** Maps a to f(a) after conversion, b to a before it, and keeps terms of
 * kind NOT untouched. */
class RewritingConverter : public NodeConverter
{
 public:
  RewritingConverter(NodeManager* nm, Node a, Node b, Node f)
      : NodeConverter(nm, true), d_a(a), d_b(b), d_f(f)
  {
  }
  int d_postCalls = 0;

 protected:
  bool shouldTraverse(Node n) override { return n.getKind() != kind::NOT; }
  Node preConvert(Node n) override { return n == d_b ? d_a : n; }
  Node postConvert(Node n) override
  {
    ++d_postCalls;
    if (n == d_a) return d_nodeManager->mkNode(kind::APPLY_UF, {d_f, d_a});
    return n;
  }

 private:
  Node d_a, d_b, d_f;
};

/** Replaces every leaf type Int by Bool. */
class TypeConverter : public NodeConverter
{
 public:
  TypeConverter(NodeManager* nm) : NodeConverter(nm, true) {}
  int d_leafCalls = 0;
  int d_postCalls = 0;

 protected:
  TypeNode postConvertType(TypeNode tn) override
  {
    ++d_postCalls;
    if (tn.getNumChildren() == 0) ++d_leafCalls;
    return tn.isInteger() ? d_nodeManager->booleanType() : tn;
  }
};

class NodeConverterTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_a = d_nm->mkVar("a", d_int, true);
    d_b = d_nm->mkVar("b", d_int, true);
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_int, d_int), true);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({d_int, d_int}, d_int), true);
  }
  Node app(Node f, std::vector<Node> args)
  {
    std::vector<Node> children{f};
    children.insert(children.end(), args.begin(), args.end());
    return d_nm->mkNode(kind::APPLY_UF, children);
  }

  NodeManager* d_nm;
  TypeNode d_int;
  Node d_a, d_b, d_f, d_g;
};

TEST_F(NodeConverterTest, BaseHooksChangeNothingAndRunOncePerTerm)
{
  CountingConverter c(d_nm);
  Node t = app(d_g, {d_a, d_a});
  EXPECT_EQ(c.convert(t), t);
  EXPECT_EQ(c.d_pre[d_a], 1);
  EXPECT_EQ(c.d_post[d_a], 1);
  /* The function symbol passes through the hooks too. */
  EXPECT_EQ(c.d_pre[d_g], 1);
  /* A second call answers from the cache. */
  EXPECT_EQ(c.convert(t), t);
  EXPECT_EQ(c.d_pre[t], 1);
  EXPECT_EQ(c.convert(Node()), Node());
  EXPECT_EQ(c.convertType(TypeNode()), TypeNode());
  EXPECT_EQ(c.convertType(d_f.getType()), d_f.getType());
}

TEST_F(NodeConverterTest, PreAndPostConversionAndIdempotence)
{
  RewritingConverter c(d_nm, d_a, d_b, d_f);
  Node fa = app(d_f, {d_a});
  /* g(a, b): a becomes f(a); b is pre-converted to a, so it becomes f(a)
   * as well. */
  EXPECT_EQ(c.convert(app(d_g, {d_a, d_b})), app(d_g, {fa, fa}));
  /* f(a) was produced, so it is its own conversion (not f(f(a))). */
  EXPECT_EQ(c.convert(fa), fa);
  /* Below a NOT nothing is looked at: the term stays unchanged and the
   * post-conversion does not run for it. */
  Node p = d_nm->mkVar("p", d_nm->mkPredicateType({d_int}), true);
  Node neg = d_nm->mkNode(kind::NOT, app(p, {d_a}));
  int calls = c.d_postCalls;
  EXPECT_EQ(c.convert(neg), neg);
  EXPECT_EQ(c.d_postCalls, calls);
}

TEST_F(NodeConverterTest, TypeConversion)
{
  TypeConverter c(d_nm);
  TypeNode bool_ = d_nm->booleanType();
  EXPECT_EQ(c.convertType(d_int), bool_);
  EXPECT_EQ(c.d_leafCalls, 1);
  EXPECT_EQ(c.d_postCalls, 1);
  TypeNode fn = d_nm->mkFunctionType({d_int, bool_}, d_int);
  EXPECT_EQ(c.convertType(fn), d_nm->mkFunctionType({bool_, bool_}, bool_));
  /* Boolean was produced by the first conversion, so it is a fixed point
   * already: only the rebuilt function type is post-converted. */
  EXPECT_EQ(c.d_leafCalls, 1);
  EXPECT_EQ(c.d_postCalls, 2);
}

/** Converts a to true: a change of type. */
class BadConverter : public NodeConverter
{
 public:
  BadConverter(NodeManager* nm, Node a) : NodeConverter(nm, true), d_a(a) {}

 protected:
  Node postConvert(Node n) override
  {
    return n == d_a ? d_nodeManager->mkConst(true) : n;
  }

 private:
  Node d_a;
};

TEST_F(NodeConverterTest, TypeChangesAreCheckedOnlyWhenPreserving)
{
  {
    BadConverter c(d_nm, d_a);
    /* Without type preservation the base rebuild does nothing. */
    EXPECT_EQ(c.convert(d_a, false), d_a);
  }
  EXPECT_DEATH(
      {
        BadConverter c(d_nm, d_a);
        c.convert(d_a, true);
      },
      "Converting a to true changes type");
}

}  // namespace
}  // namespace quzo::internal
