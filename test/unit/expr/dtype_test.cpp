/* Datatype descriptions: declaration, resolution of mutually recursive and
 * parametric groups, operators, printing, and the analyses (cardinality,
 * classes, well-foundedness, singletons, shared selectors, instantiation,
 * ground terms, nested recursion); cardinalities of built-in types. */
#include "expr/dtype.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expr/ascription_type.h"
#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "expr/type_matcher.h"
#include "support/exception.h"
#include "util/integer.h"

namespace quzo::internal
{
namespace
{

using Ctor = std::shared_ptr<DTypeConstructor>;

class DTypeTest : public ::testing::Test
{
 protected:
  void SetUp() override
  {
    d_nm = NodeManager::currentNodeManager();
    d_int = d_nm->integerType();
    d_bool = d_nm->booleanType();
  }

  static Ctor ctor(const std::string& name)
  {
    return std::make_shared<DTypeConstructor>(name);
  }
  /** name = nil | cons(head: elem, tail: name), with the given order. */
  TypeNode mkList(const std::string& name, const TypeNode& elem,
                  bool consFirst = false)
  {
    DType dt(name);
    Ctor nil = ctor("nil");
    Ctor cons = ctor("cons");
    cons->addSelector("head", elem);
    cons->addSelectorSelf("tail");
    if (consFirst) dt.addConstructor(cons);
    dt.addConstructor(nil);
    if (!consFirst) dt.addConstructor(cons);
    return d_nm->mkDatatypeType(dt);
  }
  /** A datatype with nullary constructors c0 .. c(n-1). */
  TypeNode mkEnum(const std::string& name, size_t n)
  {
    DType dt(name);
    for (size_t i = 0; i < n; ++i)
      dt.addConstructor(ctor("c" + std::to_string(i)));
    return d_nm->mkDatatypeType(dt);
  }
  /** One constructor mk with the given field types. */
  TypeNode mkRecordLike(const std::string& name,
                        const std::vector<TypeNode>& fields, bool co = false)
  {
    DType dt(name, co);
    Ctor c = ctor("mk" + name);
    for (size_t i = 0; i < fields.size(); ++i)
    {
      c->addSelector("f" + std::to_string(i), fields[i]);
    }
    dt.addConstructor(c);
    return d_nm->mkDatatypeType(dt);
  }
  static std::string print(const DType& dt)
  {
    std::stringstream ss;
    ss << dt;
    return ss.str();
  }

  NodeManager* d_nm;
  TypeNode d_int, d_bool;
};

TEST_F(DTypeTest, DeclarationAndPrintingBeforeAndAfterResolution)
{
  DType dt("list");
  EXPECT_FALSE(dt.isResolved());
  EXPECT_FALSE(dt.isParametric());
  EXPECT_FALSE(dt.isSygus());
  EXPECT_TRUE(dt.getTypeNode().isNull());
  EXPECT_EQ(print(dt), "DATATYPE list = \n END;\n");
  Ctor cons = ctor("cons");
  cons->addSelector("head", d_int);
  cons->addSelectorSelf("tail");
  cons->addSelectorNamed("other", "tree");
  dt.addConstructor(ctor("nil"));
  dt.addConstructor(cons);
  EXPECT_EQ(print(dt),
            "DATATYPE list = \nnil | cons(head: unresolved, tail: [self], "
            "other: tree) END;\n");
  EXPECT_EQ((*cons)[1].getName(), "tail");
  EXPECT_EQ(cons->getSelectorIndexForName("tail"), 1);
  EXPECT_EQ(cons->getSelectorIndexForName("nope"), -1);
  EXPECT_EQ(cons->getSelectorAt(0).getSelector().getName(), "unresolved_head");
  EXPECT_EQ(cons->getSelectorAt(0).getSelector().getType(), d_int);
  EXPECT_TRUE(cons->getSelectorAt(0).getUpdater().isNull());
  EXPECT_EQ(std::hash<DTypeSelector>()((*cons)[1]),
            std::hash<std::string>()("tail"));
  EXPECT_EQ(DTypeHashFunction()(dt), std::hash<std::string>()("list"));
}

TEST_F(DTypeTest, ResolutionMakesOperatorsWithIndices)
{
  DType dt("E");
  dt.addConstructor(ctor("a"));
  dt.addConstructor(ctor("b"));
  Ctor c = ctor("c");
  c->addSelector("x", d_int);
  c->addSelectorSelf("next");
  dt.addConstructor(c);
  TypeNode t = d_nm->mkDatatypeType(dt);
  const DType& r = t.getDType();
  EXPECT_TRUE(r.isResolved());
  EXPECT_EQ(r.getTypeNode(), t);
  EXPECT_EQ(print(r), "DATATYPE E = \na | b | c(x: Int, next: E) END;\n");
  /* The declaration shares its constructors with the resolved copy. */
  EXPECT_TRUE(c->isResolved());
  EXPECT_FALSE(dt.isResolved());

  const DTypeConstructor& rc = r[2];
  EXPECT_EQ(rc.getConstructor().getName(), "c");
  EXPECT_EQ(rc.getTester().getName(), "is_c");
  EXPECT_EQ(rc.getConstructor().getType(),
            d_nm->mkConstructorType({d_int, t}, t));
  EXPECT_EQ(rc[1].getSelector().getName(), "next");
  EXPECT_EQ(rc[1].getUpdater().getName(), "update_next");
  EXPECT_EQ(rc[1].getSelector().getType(), d_nm->mkSelectorType(t, t));
  EXPECT_EQ(rc.getFieldType(0), d_int);
  EXPECT_EQ(rc[0].getConstructor(), rc.getConstructor());
  EXPECT_EQ(DType::getOperatorIndex(rc.getConstructor()), 2u);
  EXPECT_EQ(DType::getOperatorIndex(rc.getTester()), 2u);
  EXPECT_EQ(DType::getOperatorIndex(rc[1].getSelector()), 1u);
  EXPECT_EQ(DType::getOperatorIndex(rc[1].getUpdater()), 1u);
  EXPECT_EQ(DType::getOwnerConstructorIndex(rc[1].getUpdater()), 2u);
  EXPECT_EQ(r[0].getConstructor().getType(), d_nm->mkConstructorType({}, t));
  EXPECT_EQ(DType::getOperatorIndex(d_nm->mkVar("v", d_int, true)), 0u);
  for (const Node& op : {rc.getConstructor(), rc.getTester(),
                         rc[0].getSelector(), rc[0].getUpdater()})
  {
    EXPECT_EQ(&DType::datatypeOf(op), &r);
  }
  EXPECT_THROW(DType::datatypeOf(d_nm->mkVar("v", d_int, true)), Exception);
  /* A second resolution of a resolved constructor is refused. */
  std::map<std::string, TypeNode> res{{"E", t}};
  EXPECT_FALSE(c->resolve(t, res, {}, {}, {}, {}, 2));
  DType again("E");
  again.addConstructor(c);
  EXPECT_FALSE(again.resolve(res, {}, {}, {}, {}));
  EXPECT_TRUE(again.isResolved());
  EXPECT_TRUE(again.getTypeNode().isNull());
}

TEST_F(DTypeTest, SygusOperators)
{
  Node anyConst = d_nm->getSkolemManager()->mkInternalSkolem(
      InternalSkolemId::SYGUS_ANY_CONSTANT, d_int);
  DTypeConstructor c("any");
  EXPECT_FALSE(c.testSygusOpAttribute());
  c.setSygusOp(anyConst);
  EXPECT_TRUE(c.testSygusOpAttribute());
  EXPECT_EQ(c.getSygusOp(), anyConst);
  DTypeConstructor other("plain");
  other.setSygusOp(d_nm->mkVar("v", d_int, true));
  EXPECT_FALSE(other.testSygusOpAttribute());

  Node x = NodeManager::mkBoundVar("x", d_int);
  Node y = NodeManager::mkBoundVar("y", d_int);
  auto lambda = [&](std::vector<Node> vars, const Node& body)
  {
    return d_nm->mkNode(kind::LAMBDA,
                        {d_nm->mkNode(kind::BOUND_VAR_LIST, vars), body});
  };
  DTypeConstructor id("id");
  id.setSygusOp(lambda({x}, x));
  EXPECT_TRUE(id.isSygusIdentity());
  id.setSygusOp(lambda({x, y}, x));
  EXPECT_FALSE(id.isSygusIdentity());
  id.setSygusOp(lambda({x}, d_nm->mkNode(kind::ADD, x, x)));
  EXPECT_FALSE(id.isSygusIdentity());
}

TEST_F(DTypeTest, TypeMatcher)
{
  /* pair[A, B] = mkpair(fst: A, snd: B) */
  TypeNode a = d_nm->mkSort("A", true);
  TypeNode b = d_nm->mkSort("B", true);
  DType dt("pair", {a, b});
  Ctor c = ctor("mkpair");
  c->addSelector("fst", a);
  c->addSelector("snd", b);
  dt.addConstructor(c);
  TypeNode p = d_nm->mkDatatypeType(dt);
  TypeNode pib = p.instantiate({d_int, d_bool});
  TypeMatcher m(p);
  std::vector<TypeNode> out;
  m.getTypes(out);
  EXPECT_EQ(out, (std::vector<TypeNode>{a, b}));
  m.getMatches(out);
  EXPECT_EQ(out, (std::vector<TypeNode>{a, b}));
  EXPECT_TRUE(m.match(p, pib));
  m.getMatches(out);
  EXPECT_EQ(out, (std::vector<TypeNode>{d_int, d_bool}));
  /* A binding must be used consistently. */
  TypeMatcher m2(p);
  TypeNode fa = d_nm->mkFunctionType(a, a);
  EXPECT_FALSE(m2.match(fa, d_nm->mkFunctionType(d_int, d_bool)));
  TypeMatcher m3(p);
  EXPECT_TRUE(m3.match(fa, d_nm->mkFunctionType(d_int, d_int)));
  /* Distinct leaves never match. */
  TypeMatcher m4(p);
  EXPECT_FALSE(m4.match(d_int, d_nm->realType()));
  EXPECT_FALSE(m4.match(d_nm->mkArrayType(a, d_int), d_nm->mkSetType(d_int)));
}

TEST_F(DTypeTest, FieldFlags)
{
  TypeNode u = d_nm->mkSort("U", true);
  struct Case
  {
    TypeNode t;
    bool nonDatatype, sortField;
  } cases[] = {
      {mkList("ilist", d_int), true, false},
      {mkRecordLike("S", {u}), true, true},
      {mkRecordLike("D", {mkEnum("E2", 2)}), false, false},
      {mkEnum("Empty", 0), false, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.t.getDType().hasNonDatatypeField(), c.nonDatatype) << c.t;
    EXPECT_EQ(c.t.getDType().hasUninterpretedSortField(), c.sortField) << c.t;
  }
}

TEST_F(DTypeTest, MutuallyRecursiveGroup)
{
  /* tree = leaf(val: Int) | node(kids: forest)
   * forest = fnil | fcons(first: tree, rest: forest) */
  TypeNode treeU = d_nm->mkUnresolvedDatatypeSort("tree");
  TypeNode forestU = d_nm->mkUnresolvedDatatypeSort("forest");
  DType tree("tree");
  Ctor leaf = ctor("leaf");
  leaf->addSelector("val", d_int);
  Ctor node = ctor("node");
  node->addSelector("kids", forestU);
  tree.addConstructor(leaf);
  tree.addConstructor(node);
  DType forest("forest");
  Ctor fcons = ctor("fcons");
  fcons->addSelector("first", treeU);
  fcons->addSelector("rest", d_nm->mkArrayType(d_int, forestU));
  forest.addConstructor(ctor("fnil"));
  forest.addConstructor(fcons);
  std::set<TypeNode> unresolved;
  tree.collectUnresolvedTypes(unresolved);
  forest.collectUnresolvedTypes(unresolved);
  EXPECT_EQ(unresolved, (std::set<TypeNode>{treeU, forestU}));

  std::vector<TypeNode> ts = d_nm->mkMutualDatatypeTypes({tree, forest});
  ASSERT_EQ(ts.size(), 2u);
  const DType& t = ts[0].getDType();
  const DType& f = ts[1].getDType();
  EXPECT_EQ(t[1].getFieldType(0), ts[1]);
  EXPECT_EQ(f[1].getFieldType(0), ts[0]);
  /* The placeholder is replaced inside compound field types as well. */
  EXPECT_EQ(f[1].getFieldType(1), d_nm->mkArrayType(d_int, ts[1]));
  EXPECT_TRUE(t.isWellFounded());
  EXPECT_TRUE(f.isWellFounded());
  /* Arrays from the integers to forests: uncountably many. */
  EXPECT_EQ(ts[0].getCardinality(), Cardinality::BETH_ONE);
  /* The forest occurs under an array: nested recursion. */
  EXPECT_TRUE(f.hasNestedRecursion());
  EXPECT_NO_THROW(checkDatatypesWellFounded(ts));
}

TEST_F(DTypeTest, NonWellFoundedGroupIsRefused)
{
  /* a = mka(b: b), b = mkb(a: a): neither has a finite value. */
  TypeNode aU = d_nm->mkUnresolvedDatatypeSort("a");
  TypeNode bU = d_nm->mkUnresolvedDatatypeSort("b");
  auto decl = [&](const std::string& name, const TypeNode& field, bool co)
  {
    DType dt(name, co);
    Ctor c = ctor("mk" + name);
    c->addSelector("sel" + name, field);
    dt.addConstructor(c);
    return dt;
  };
  std::vector<TypeNode> ts =
      d_nm->mkMutualDatatypeTypes({decl("a", bU, false), decl("b", aU, false)});
  EXPECT_FALSE(ts[0].isWellFounded());
  EXPECT_FALSE(ts[1].getDType().isWellFounded());
  try
  {
    checkDatatypesWellFounded(ts);
    ADD_FAILURE() << "a non-well-founded group was accepted";
  }
  catch (const Exception& e)
  {
    EXPECT_EQ(e.getMessage(), "Datatype sort a is not well-founded");
  }
  /* The same group as codatatypes is well-founded. */
  TypeNode caU = d_nm->mkUnresolvedDatatypeSort("ca");
  TypeNode cbU = d_nm->mkUnresolvedDatatypeSort("cb");
  std::vector<TypeNode> cs = d_nm->mkMutualDatatypeTypes(
      {decl("ca", cbU, true), decl("cb", caU, true)});
  EXPECT_TRUE(cs[0].isWellFounded());
  EXPECT_NO_THROW(checkDatatypesWellFounded(cs));
  /* A name that is not in the group. */
  EXPECT_THROW(d_nm->mkMutualDatatypeTypes(
                   {decl("c", d_nm->mkUnresolvedDatatypeSort("zz"), false)}),
               Exception);
}

TEST_F(DTypeTest, ParametricGroupAndInstantiation)
{
  /* list[T] = nil | cons(head: T, tail: list[T]) */
  TypeNode param = d_nm->mkSort("T", true);
  TypeNode listU = d_nm->mkUnresolvedDatatypeSort("plist", 1);
  DType dt("plist", {param});
  Ctor cons = ctor("cons");
  cons->addSelector("head", param);
  cons->addSelector("tail", d_nm->mkInstantiatedSort(listU, {param}));
  dt.addConstructor(ctor("nil"));
  dt.addConstructor(cons);
  std::set<TypeNode> unresolved;
  dt.collectUnresolvedTypes(unresolved);
  EXPECT_EQ(unresolved, std::set<TypeNode>{listU});
  TypeNode p = d_nm->mkDatatypeType(dt);
  ASSERT_TRUE(p.isParametricDatatype());
  const DType& r = p.getDType();
  EXPECT_EQ(r[1].getFieldType(1), p);
  EXPECT_EQ(print(r),
            "DATATYPE plist[T] = \nnil | cons(head: T, tail: (plist "
            "T)) END;\n");
  EXPECT_FALSE(p.isInstantiatedDatatype());
  TypeNode pi = r.getTypeNode({d_int});
  EXPECT_EQ(pi, p.instantiate({d_int}));
  EXPECT_TRUE(pi.isInstantiatedDatatype());
  EXPECT_TRUE(pi.isInstantiated());
  EXPECT_TRUE(pi.isParameterInstantiatedDatatype(0));
  EXPECT_FALSE(p.isParameterInstantiatedDatatype(0));

  EXPECT_EQ(r[1].getInstantiatedConstructorType(pi),
            d_nm->mkConstructorType({d_int, pi}, pi));
  Node ic = r[1].getInstantiatedConstructor(pi);
  EXPECT_EQ(ic.getKind(), kind::APPLY_TYPE_ASCRIPTION);
  EXPECT_EQ(DType::getOperatorIndex(ic), 1u);
  EXPECT_EQ(DType::getOperatorIndex(d_nm->mkNode(kind::APPLY_TYPE_ASCRIPTION,
                                                 {ic.getOperator(), ic})),
            1u);

  /* The ground term of the instance is the ascribed nil. */
  Node g = r.mkGroundTerm(pi);
  ASSERT_FALSE(g.isNull());
  EXPECT_EQ(g.getKind(), kind::APPLY_CONSTRUCTOR);
  EXPECT_EQ(g.getOperator(), r[0].getInstantiatedConstructor(pi));
  EXPECT_EQ(g.getType(), pi);
  EXPECT_EQ(pi.getCardinality(), Cardinality::BETH_ZERO);
  EXPECT_EQ(d_nm->mkDatatypeType(dt).getKind(), kind::PARAMETRIC_DATATYPE);
}

TEST_F(DTypeTest, NestedRecursion)
{
  EXPECT_FALSE(mkList("nl", d_int).getDType().hasNestedRecursion());
  TypeNode treeU = d_nm->mkUnresolvedDatatypeSort("atree");
  DType tree("atree");
  Ctor n = ctor("anode");
  n->addSelector("kids", d_nm->mkArrayType(d_int, treeU));
  tree.addConstructor(ctor("aleaf"));
  tree.addConstructor(n);
  TypeNode t = d_nm->mkDatatypeType(tree);
  EXPECT_TRUE(t.getDType().hasNestedRecursion());
  EXPECT_TRUE(t.getDType().hasNestedRecursion());
  /* A cardinality through the array ends instead of recursing for ever. */
  EXPECT_FALSE(t.getCardinality().isUnknown());
  EXPECT_FALSE(t.getCardinality().isFinite());

  /* plist2[T] = nil | cons(head: T, tail: plist2[plist2[T]]) */
  TypeNode param = d_nm->mkSort("T2", true);
  TypeNode lu = d_nm->mkUnresolvedDatatypeSort("plist2", 1);
  DType dt("plist2", {param});
  Ctor cons = ctor("cons2");
  cons->addSelector("head", param);
  cons->addSelector("tail", d_nm->mkInstantiatedSort(
                                lu, {d_nm->mkInstantiatedSort(lu, {param})}));
  dt.addConstructor(ctor("nil2"));
  dt.addConstructor(cons);
  EXPECT_TRUE(d_nm->mkDatatypeType(dt).getDType().hasNestedRecursion());
}

TEST_F(DTypeTest, CardinalitiesOfBuiltinTypes)
{
  TypeNode u = d_nm->mkSort("U", true);
  TypeNode absAny = d_nm->mkAbstractType(kind::ABSTRACT_TYPE);
  struct Case
  {
    TypeNode t;
    Cardinality card;
  } cases[] = {
      {d_int, Cardinality::BETH_ZERO},
      {d_nm->stringType(), Cardinality::BETH_ZERO},
      {d_nm->realType(), Cardinality::BETH_ONE},
      {d_bool, Cardinality(2)},
      {d_nm->roundingModeType(), Cardinality(5)},
      {u, Cardinality::BETH_ZERO},
      {absAny, Cardinality::BETH_ZERO},
      {d_nm->mkBitVectorType(3), Cardinality(8)},
      {d_nm->mkFloatingPointType(2, 2), Cardinality(17)},
      {d_nm->mkFiniteFieldType(Integer(7)), Cardinality(7)},
      {d_nm->mkArrayType(d_bool, d_bool), Cardinality(4)},
      {d_nm->mkSetType(d_bool), Cardinality(4)},
      {d_nm->mkFunctionType({d_bool, d_bool}, d_bool), Cardinality(16)},
      {d_nm->mkBagType(d_bool), Cardinality::BETH_ZERO},
      {d_nm->mkSequenceType(d_bool), Cardinality::BETH_ZERO},
      {d_nm->mkArrayType(d_int, d_bool), Cardinality::BETH_ONE},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.t.getCardinality(), c.card) << c.t;
  }
  /* A type without well-foundedness is refused, not fatal. */
  EXPECT_THROW(absAny.isWellFounded(), Exception);
  EXPECT_THROW(d_nm->mkFunctionType(absAny, d_int).isWellFounded(), Exception);
  EXPECT_FALSE(d_nm->boundVarListType().isWellFounded());
  EXPECT_TRUE(d_nm->mkArrayType(d_int, u).isWellFounded());
}

TEST_F(DTypeTest, CardinalitiesOfDatatypes)
{
  struct Case
  {
    TypeNode t;
    Cardinality card;
    CardinalityClass cls;
    bool wellFounded;
  } cases[] = {
      {mkEnum("Empty0", 0), Cardinality(0), CardinalityClass::FINITE, false},
      {mkEnum("Three", 3), Cardinality(3), CardinalityClass::FINITE, true},
      {mkEnum("Unit", 1), Cardinality(1), CardinalityClass::ONE, true},
      {mkList("ilist2", d_int), Cardinality::BETH_ZERO,
       CardinalityClass::INFINITE, true},
      {mkRecordLike("BB", {d_bool, d_bool}), Cardinality(4),
       CardinalityClass::FINITE, true},
      {mkRecordLike("Loop", {}, false), Cardinality(1), CardinalityClass::ONE,
       true},
      {d_nm->mkTupleType({d_bool, mkEnum("Three2", 3)}), Cardinality(6),
       CardinalityClass::FINITE, true},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.t.getCardinality(), c.card) << c.t;
    EXPECT_EQ(c.t.getCardinalityClass(), c.cls) << c.t;
    EXPECT_EQ(c.t.isWellFounded(), c.wellFounded) << c.t;
  }
  /* A constructor whose only field is the datatype itself. */
  DType self("Self");
  Ctor s = ctor("mkSelf");
  s->addSelectorSelf("me");
  self.addConstructor(s);
  TypeNode st = d_nm->mkDatatypeType(self);
  EXPECT_EQ(st.getCardinality(), Cardinality::BETH_ZERO);
  EXPECT_FALSE(st.isWellFounded());
  EXPECT_TRUE(st.getDType().mkGroundTerm(st).isNull());
  DType coSelf("CoSelf", true);
  Ctor cs = ctor("mkCoSelf");
  cs->addSelectorSelf("me");
  coSelf.addConstructor(cs);
  EXPECT_TRUE(d_nm->mkDatatypeType(coSelf).isWellFounded());
  EXPECT_TRUE(mkEnum("Empty1", 0).getDType().isFinite());
}

TEST_F(DTypeTest, CardinalityClassesAndClosedEnumerability)
{
  TypeNode u = d_nm->mkSort("U", true);
  TypeNode unit = mkEnum("Unit2", 1);
  struct Case
  {
    TypeNode t;
    CardinalityClass cls;
    bool closed;
  } cases[] = {
      {u, CardinalityClass::INTERPRETED_ONE, false},
      {d_nm->mkFunctionType(u, d_bool), CardinalityClass::INTERPRETED_FINITE,
       false},
      {d_nm->mkFunctionType(d_int, d_bool), CardinalityClass::INFINITE, false},
      {d_nm->mkFunctionType(d_bool, d_int), CardinalityClass::INFINITE, false},
      {d_nm->mkSetType(unit), CardinalityClass::FINITE, true},
      {d_nm->mkSetType(u), CardinalityClass::INTERPRETED_ONE, false},
      {d_nm->mkBagType(d_bool), CardinalityClass::INFINITE, true},
      {d_nm->mkBagType(u), CardinalityClass::INFINITE, true},
      {d_nm->mkConstructorType({}, unit), CardinalityClass::ONE, true},
      {d_int, CardinalityClass::INFINITE, true},
      {d_nm->mkBitVectorType(4), CardinalityClass::FINITE, true},
      {d_nm->mkArrayType(d_bool, d_bool), CardinalityClass::FINITE, false},
      {d_nm->mkSequenceType(d_int), CardinalityClass::INFINITE, true},
      {mkList("ilist3", d_int), CardinalityClass::INFINITE, true},
      {mkRecordLike("US", {u, d_bool}), CardinalityClass::INTERPRETED_FINITE,
       false},
      {mkRecordLike("CoB", {d_bool}, true), CardinalityClass::FINITE, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.t.getCardinalityClass(), c.cls) << c.t;
    EXPECT_EQ(c.t.isClosedEnumerable(), c.closed) << c.t;
  }
  /* Finiteness of a datatype with an uninterpreted field needs finite-model
   * finding. */
  TypeNode us = mkRecordLike("US2", {u});
  EXPECT_FALSE(us.getDType().isFinite(false));
  EXPECT_TRUE(us.getDType().isFinite(true));
}

TEST_F(DTypeTest, SmallSizeBounds)
{
  TypeNode bv2 = d_nm->mkBitVectorType(2);
  TypeNode rm = d_nm->roundingModeType();
  EXPECT_TRUE(d_bool.isCardinalityLessThan(3));
  EXPECT_FALSE(d_bool.isCardinalityLessThan(2));
  EXPECT_FALSE(bv2.isCardinalityLessThan(4));
  EXPECT_TRUE(bv2.isCardinalityLessThan(5));
  EXPECT_FALSE(rm.isCardinalityLessThan(5));
  EXPECT_TRUE(rm.isCardinalityLessThan(6));
  EXPECT_FALSE(d_int.isCardinalityLessThan(1000));
  EXPECT_TRUE(d_nm->mkFloatingPointType(2, 2).isCardinalityLessThan(18));
  EXPECT_FALSE(d_nm->mkFloatingPointType(2, 2).isCardinalityLessThan(17));
  EXPECT_TRUE(d_nm->mkFiniteFieldType(Integer(3)).isCardinalityLessThan(4));
}

TEST_F(DTypeTest, CodatatypeSingletons)
{
  TypeNode u = d_nm->mkSort("U", true);
  auto stream = [&](const std::string& name, const TypeNode& head)
  {
    DType dt(name, true);
    Ctor c = ctor("s" + name);
    c->addSelector("head", head);
    c->addSelectorSelf("tail");
    dt.addConstructor(c);
    return d_nm->mkDatatypeType(dt);
  };
  TypeNode su = stream("SU", u);
  const DType& d = su.getDType();
  EXPECT_TRUE(d.isCodatatypeSingleton());
  ASSERT_EQ(d.getNumAssumedSingletonSorts(), 1u);
  EXPECT_EQ(d.getAssumedSingletonSort(0), u);
  EXPECT_FALSE(stream("SB", d_bool).getDType().isCodatatypeSingleton());
  EXPECT_FALSE(
      stream("SE", mkEnum("Unit3", 1)).getDType().isCodatatypeSingleton());
  EXPECT_FALSE(
      mkRecordLike("CoU", {u, u}, true).getDType().isCodatatypeSingleton());
  EXPECT_FALSE(mkList("ilist4", d_int).getDType().isCodatatypeSingleton());
}

TEST_F(DTypeTest, SharedSelectors)
{
  TypeNode d = mkRecordLike("IBI", {d_int, d_bool, d_int});
  const DType& dt = d.getDType();
  const DTypeConstructor& c = dt[0];
  Node s0 = c.getSharedSelector(d, 0);
  Node s2 = c.getSharedSelector(d, 2);
  EXPECT_EQ(s0, dt.getSharedSelector(d, d_int, 0));
  EXPECT_EQ(c.getSharedSelector(d, 1), dt.getSharedSelector(d, d_bool, 0));
  EXPECT_EQ(s2, dt.getSharedSelector(d, d_int, 1));
  EXPECT_NE(s0, s2);
  EXPECT_EQ(s0.getSkolemId(), SkolemId::SHARED_SELECTOR);
  EXPECT_EQ(s0.getType(), d_nm->mkSelectorType(d, d_int));
  EXPECT_EQ(c.getSelectorIndex(s2), 2);
  EXPECT_EQ(c.getSelectorIndex(c[1].getSelector()), 1);
  EXPECT_EQ(c.getSelectorIndex(dt.getSharedSelector(d, d_int, 5)), -1);
  /* A selector of another constructor (same datatype) is not here. */
  TypeNode l = mkList("ilist5", d_int);
  const DTypeConstructor& nil = l.getDType()[0];
  EXPECT_EQ(nil.getSelectorIndex(l.getDType()[1][0].getSelector()), -1);
}

TEST_F(DTypeTest, GroundTerms)
{
  TypeNode e = mkEnum("GE", 3);
  Node g = e.getDType().mkGroundTerm(e);
  EXPECT_EQ(g, d_nm->mkNode(kind::APPLY_CONSTRUCTOR,
                            {e.getDType()[0].getConstructor()}));
  EXPECT_EQ(d_nm->mkGroundTerm(e), g);
  TypeNode l = mkList("glist", d_int, true);
  EXPECT_EQ(l.getDType().mkGroundTerm(l).getOperator(),
            l.getDType()[1].getConstructor());
  TypeNode r = mkRecordLike("GR", {d_int, e});
  Node gr = d_nm->mkGroundTerm(r);
  ASSERT_FALSE(gr.isNull());
  EXPECT_EQ(gr.getType(), r);
  EXPECT_EQ(gr[1], g);
  /* Ground values follow the same construction. */
  EXPECT_EQ(e.getDType().mkGroundValue(e), g);
  /* No ground term through an array of the datatype: no endless loop. */
  TypeNode treeU = d_nm->mkUnresolvedDatatypeSort("gtree");
  DType tree("gtree");
  Ctor n = ctor("gnode");
  n->addSelector("kids", d_nm->mkArrayType(d_int, treeU));
  tree.addConstructor(n);
  TypeNode t = d_nm->mkDatatypeType(tree);
  EXPECT_NO_THROW(t.getDType().mkGroundTerm(t));
}

}  // namespace
}  // namespace quzo::internal
