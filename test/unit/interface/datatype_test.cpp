/*
 * Datatype declarations, and the views of resolved datatypes, constructors
 * and selectors: a list, a tree, a mutually recursive pair and a parametric
 * datatype, declared through the interface and resolved by the node
 * manager.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "expr/dtype.h"
#include "expr/node_manager.h"
#include "interface/quzo_datatype.h"
#include "interface_test.h"

namespace quzo::test
{
namespace
{

class DatatypeTest : public InterfaceTest
{
 protected:
  /** Resolves the declarations together, as the term manager does. */
  std::vector<Sort> resolve(const std::vector<DatatypeDecl>& decls)
  {
    std::vector<internal::DType> dts;
    for (const DatatypeDecl& d : decls) dts.push_back(d.getDatatype());
    return Sort::typeNodeVectorToSorts(&d_tm,
                                       d_nm->mkMutualDatatypeTypes(dts));
  }
  /** list = nil | cons(head: Int, tail: list). */
  DatatypeDecl listDecl()
  {
    DatatypeDecl list(&d_tm, "list");
    DatatypeConstructorDecl nil(&d_tm, "nil");
    DatatypeConstructorDecl cons(&d_tm, "cons");
    cons.addSelector("head", intSort());
    cons.addSelectorSelf("tail");
    list.addConstructor(nil);
    list.addConstructor(cons);
    return list;
  }
  static std::string nullObject(const std::string& sig)
  {
    return "invalid call to '" + sig + "', expected non-null object";
  }
};

TEST_F(DatatypeTest, Declarations)
{
  DatatypeConstructorDecl nullCtor;
  DatatypeDecl nullDecl;
  EXPECT_TRUE(nullCtor.isNull());
  EXPECT_TRUE(nullCtor.isResolved());
  EXPECT_TRUE(nullDecl.isResolved());
  EXPECT_EQ(std::hash<DatatypeDecl>()(nullDecl), 0u);
  EXPECT_API_ERROR(
      nullCtor.addSelector("s", intSort()),
      nullObject("void quzo::DatatypeConstructorDecl::addSelector(const "
                 "string&, const quzo::Sort&)"));
  EXPECT_API_ERROR(
      nullDecl.getNumConstructors(),
      nullObject("size_t quzo::DatatypeDecl::getNumConstructors() const"));

  DatatypeDecl decl(&d_tm, "D");
  EXPECT_FALSE(decl.isResolved());
  EXPECT_FALSE(decl.isParametric());
  EXPECT_EQ(decl.getName(), "D");
  DatatypeConstructorDecl c(&d_tm, "c");
  EXPECT_EQ(c.toString(), "c");
  decl.addConstructor(c);
  /* The declaration shares the constructor's record. */
  c.addSelector("x", intSort());
  c.addSelectorSelf("me");
  c.addSelectorUnresolved("other", "E");
  EXPECT_EQ(c.toString(), "c(x: unresolved, me: [self], other: unresolved)");
  EXPECT_EQ(decl.toString(),
            "DATATYPE D = \nc(x: unresolved, me: [self], other: unresolved) "
            "END;\n");
  EXPECT_EQ(decl.getNumConstructors(), 1u);
  std::stringstream ss;
  ss << std::vector<DatatypeConstructorDecl>{};
  EXPECT_EQ(ss.str(), "[]");

  EXPECT_API_ERROR(c.addSelector("s", Sort()),
                   "invalid null argument for 'sort'");
  EXPECT_API_ERROR(decl.addConstructor(DatatypeConstructorDecl()),
                   "invalid null argument for 'ctor'");
  DatatypeDecl same(&d_tm, "D");
  EXPECT_FALSE(decl == same);
  EXPECT_TRUE(decl == DatatypeDecl(decl));
  EXPECT_EQ(std::hash<DatatypeDecl>()(decl), std::hash<DatatypeDecl>()(same));
  DatatypeDecl param(&d_tm, "P", {uninterpreted("T")});
  EXPECT_TRUE(param.isParametric());
}

TEST_F(DatatypeTest, AListResolvesAndAnswersItsQueries)
{
  DatatypeDecl decl = listDecl();
  DatatypeConstructorDecl consDecl;
  Sort list = resolve({decl})[0];
  EXPECT_TRUE(decl.isResolved());
  ASSERT_TRUE(list.isDatatype());
  EXPECT_EQ(list.getKind(), SortKind::DATATYPE_SORT);
  Datatype dt = list.getDatatype();
  EXPECT_EQ(dt.getName(), "list");
  EXPECT_EQ(dt.toString(), "list");
  EXPECT_EQ(dt.getNumConstructors(), 2u);
  EXPECT_FALSE(dt.isParametric());
  EXPECT_FALSE(dt.isCodatatype());
  EXPECT_FALSE(dt.isTuple());
  EXPECT_FALSE(dt.isRecord());
  EXPECT_FALSE(dt.isFinite());
  EXPECT_TRUE(dt.isWellFounded());
  EXPECT_API_ERROR(dt.getParameters(), "expected parametric datatype");
  EXPECT_API_ERROR(dt[2], "index out of bounds.");
  EXPECT_API_ERROR(dt.getConstructor("node"),
                   "no constructor node for datatype list exists, among { nil "
                   "cons }");
  EXPECT_API_ERROR(dt.getSelector("size"),
                   "no selector size for datatype list exists");

  DatatypeConstructor cons = dt["cons"];
  EXPECT_EQ(cons.getName(), "cons");
  EXPECT_EQ(cons.getNumSelectors(), 2u);
  EXPECT_EQ(cons.toString(), "cons(head: Int, tail: list)");
  EXPECT_API_ERROR(cons[2], "index out of bounds");
  EXPECT_API_ERROR(cons.getSelector("size"),
                   "no selector size for constructor cons exists among { "
                   "head tail } ");
  /* The self selector's name comes without its marker. */
  DatatypeSelector tail = cons["tail"];
  EXPECT_EQ(tail.getName(), "tail");
  EXPECT_EQ(tail.getCodomainSort(), list);
  EXPECT_EQ(tail.toString(), "tail: list");
  EXPECT_TRUE(tail.getTerm().getSort().isDatatypeSelector());
  EXPECT_EQ(tail.getTerm().getSort().getDatatypeSelectorDomainSort(), list);
  EXPECT_EQ(tail.getTerm().getSort().getDatatypeSelectorCodomainSort(), list);
  EXPECT_TRUE(tail.getUpdaterTerm().getSort().isDatatypeUpdater());
  Sort ctorSort = cons.getTerm().getSort();
  EXPECT_EQ(ctorSort.getDatatypeConstructorArity(), 2u);
  EXPECT_EQ(ctorSort.getDatatypeConstructorDomainSorts(),
            (std::vector<Sort>{intSort(), list}));
  EXPECT_EQ(ctorSort.getDatatypeConstructorCodomainSort(), list);
  Sort tester = cons.getTesterTerm().getSort();
  EXPECT_EQ(tester.getDatatypeTesterDomainSort(), list);
  EXPECT_EQ(tester.getDatatypeTesterCodomainSort(), boolSort());
}

TEST_F(DatatypeTest, ViewsAreEqualOnlyToTheirCopies)
{
  Sort list = resolve({listDecl()})[0];
  Datatype a = list.getDatatype(), b = list.getDatatype();
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a == Datatype(a));
  EXPECT_EQ(std::hash<Datatype>()(a), std::hash<Datatype>()(b));
  EXPECT_FALSE(a == Datatype());
  EXPECT_FALSE(a[1] == a[1]);
  DatatypeConstructor c = a[1];
  EXPECT_TRUE(c == DatatypeConstructor(c));
  EXPECT_EQ(std::hash<DatatypeConstructor>()(a[1]),
            std::hash<DatatypeConstructor>()(c));
  EXPECT_FALSE(c["head"] == c["head"]);
  EXPECT_API_ERROR(
      DatatypeSelector() == c["head"],
      nullObject("bool quzo::DatatypeSelector::operator==(const "
                 "quzo::DatatypeSelector&) const"));
  EXPECT_EQ(std::hash<DatatypeSelector>()(DatatypeSelector()), 0u);
  EXPECT_API_ERROR(DatatypeConstructor().getName(),
                   nullObject("std::string quzo::DatatypeConstructor::getName() "
                              "const"));
}

TEST_F(DatatypeTest, Iteration)
{
  Datatype dt = resolve({listDecl()})[0].getDatatype();
  std::vector<std::string> names;
  for (const DatatypeConstructor& c : dt) names.push_back(c.getName());
  EXPECT_EQ(names, (std::vector<std::string>{"nil", "cons"}));
  DatatypeConstructor cons = dt[1];
  std::vector<std::string> sels;
  for (auto it = cons.begin(); it != cons.end(); ++it)
  {
    sels.push_back(it->getName());
  }
  EXPECT_EQ(sels, (std::vector<std::string>{"head", "tail"}));
  DatatypeConstructor nil = dt[0];
  EXPECT_EQ(nil.begin(), nil.end());
  auto it = cons.begin();
  auto old = it++;
  EXPECT_EQ(old->getName(), "head");
  EXPECT_EQ((*it).getName(), "tail");
  /* Visited views are their own copies. */
  EXPECT_FALSE(*dt.begin() == dt[0]);
  /* Iterators of separately built views never meet. */
  EXPECT_NE(dt[1].end(), dt[1].end());
}

TEST_F(DatatypeTest, TreeAndMutualRecursion)
{
  /* tree = leaf | node(left: tree, value: Int, right: tree); forest and
   * tree2 refer to each other by name. */
  DatatypeDecl tree(&d_tm, "tree");
  DatatypeConstructorDecl leaf(&d_tm, "leaf"), node(&d_tm, "node");
  node.addSelectorSelf("left");
  node.addSelector("value", intSort());
  node.addSelectorSelf("right");
  tree.addConstructor(leaf);
  tree.addConstructor(node);

  DatatypeDecl forest(&d_tm, "forest"), tree2(&d_tm, "tree2");
  DatatypeConstructorDecl empty(&d_tm, "empty"), grow(&d_tm, "grow"),
      mk(&d_tm, "mk");
  grow.addSelectorUnresolved("first", "tree2");
  grow.addSelectorSelf("rest");
  mk.addSelector("label", intSort());
  mk.addSelectorUnresolved("children", "forest");
  forest.addConstructor(empty);
  forest.addConstructor(grow);
  tree2.addConstructor(mk);

  std::vector<Sort> sorts = resolve({tree, forest, tree2});
  ASSERT_EQ(sorts.size(), 3u);
  Datatype t = sorts[0].getDatatype();
  EXPECT_EQ(t["node"]["left"].getCodomainSort(), sorts[0]);
  EXPECT_EQ(t.getSelector("value").getCodomainSort(), intSort());
  Datatype f = sorts[1].getDatatype();
  EXPECT_EQ(f["grow"]["first"].getCodomainSort(), sorts[2]);
  EXPECT_EQ(sorts[2].getDatatype()["mk"]["children"].getCodomainSort(),
            sorts[1]);
  EXPECT_TRUE(f.isWellFounded());
  EXPECT_TRUE(grow.isResolved());
  /* A datatype with one nullary constructor is finite. */
  DatatypeDecl unit(&d_tm, "unit");
  unit.addConstructor(DatatypeConstructorDecl(&d_tm, "tt"));
  EXPECT_TRUE(resolve({unit})[0].getDatatype().isFinite());
}

TEST_F(DatatypeTest, ParametricDatatypes)
{
  /* pair[X, Y] = mkpair(fst: X, snd: Y). */
  Sort x = uninterpreted("X"), y = uninterpreted("Y");
  DatatypeDecl pair(&d_tm, "pair", {x, y});
  DatatypeConstructorDecl mk(&d_tm, "mkpair");
  mk.addSelector("fst", x);
  mk.addSelector("snd", y);
  pair.addConstructor(mk);
  Sort p = resolve({pair})[0];
  EXPECT_EQ(p.getDatatypeArity(), 2u);
  EXPECT_FALSE(p.isInstantiated());
  Datatype dt = p.getDatatype();
  EXPECT_TRUE(dt.isParametric());
  EXPECT_EQ(dt.getParameters(), (std::vector<Sort>{x, y}));
  EXPECT_API_ERROR(dt.isFinite(),
                   "invalid call to 'isFinite()', expected non-parametric "
                   "datatype");
  EXPECT_API_ERROR(p.getInstantiatedParameters(),
                   "expected instantiated parametric sort");
  EXPECT_API_ERROR(p.instantiate({intSort()}),
                   "arity mismatch for instantiated parametric datatype");
  Sort pii = p.instantiate({intSort(), boolSort()});
  EXPECT_TRUE(pii.isInstantiated());
  EXPECT_EQ(pii.getInstantiatedParameters(),
            (std::vector<Sort>{intSort(), boolSort()}));
  EXPECT_EQ(pii.getKind(), SortKind::INTERNAL_SORT_KIND);
  /* The constructor specialised to the instance. */
  Term inst = dt["mkpair"].getInstantiatedTerm(pii);
  EXPECT_EQ(inst.getSort().getDatatypeConstructorCodomainSort(), pii);
  Sort foreign;
  std::thread([&foreign] {
    static TermManager* tm = new TermManager();
    foreign = Sort(tm, tm->getNodeManager()->mkTupleType({}));
  }).join();
  EXPECT_API_ERROR(dt["mkpair"].getInstantiatedTerm(foreign),
                   "Given sort is not associated with the term manager this "
                   "object is associated with");
  EXPECT_API_ERROR(dt["mkpair"].getInstantiatedTerm(intSort()),
                   "cannot get specialized constructor type for non-datatype "
                   "type Int");
}

}  // namespace
}  // namespace quzo::test
