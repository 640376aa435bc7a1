/*
 * Term: identity, kind, sort and symbol; children and iteration; the
 * operator of a term; connectives; substitution; printing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <unordered_set>

#include "expr/node_manager.h"
#include "expr/skolem_manager.h"
#include "interface/quzo_term.h"
#include "interface/check.h"
#include "interface_test.h"
#include "util/bitvector.h"

namespace quzo::test
{
namespace
{

namespace ikind = internal::kind;

using internal::streamed;

class TermTest : public InterfaceTest
{
 protected:
  TermTest()
      : d_u(uninterpreted("U")),
        d_a(constant("a", d_u)),
        d_b(constant("b", d_u)),
        d_f(constant("f", functionSort({d_u, d_u}, d_u))),
        d_fab(apply(ikind::APPLY_UF, {d_f, d_a, d_b})),
        d_p(constant("p", boolSort())),
        d_q(constant("q", boolSort()))
  {
  }

  /** A term made on a node manager of another thread. */
  static Term foreignTerm()
  {
    Term t;
    std::thread([&t] {
      static TermManager* tm = new TermManager();
      t = Term(tm,
               tm->getNodeManager()->mkVar(
                   "r", tm->getNodeManager()->booleanType(), true));
    }).join();
    return t;
  }

  Sort d_u;
  Term d_a, d_b, d_f, d_fab, d_p, d_q;
};

TEST_F(TermTest, NullTerm)
{
  Term null, other;
  EXPECT_TRUE(null.isNull());
  EXPECT_EQ(null, other);
  EXPECT_FALSE(null < other);
  EXPECT_EQ(null.toString(), "null");
  EXPECT_EQ(null.begin(), null.begin());
  EXPECT_API_ERROR(null.getId(),
                   "invalid call to 'uint64_t quzo::Term::getId() const', "
                   "expected non-null object");
  EXPECT_API_ERROR(null.getKind(),
                   "invalid call to 'quzo::Kind quzo::Term::getKind() const', "
                   "expected non-null object");
  EXPECT_API_ERROR(null.getSort(),
                   "invalid call to 'quzo::Sort quzo::Term::getSort() const', "
                   "expected non-null object");
  EXPECT_API_ERROR(null.getNumChildren(),
                   "invalid call to 'size_t quzo::Term::getNumChildren() "
                   "const', expected non-null object");
  EXPECT_API_ERROR(null.isSetValue(),
                   "invalid call to 'bool quzo::Term::isSetValue() const', "
                   "expected non-null object");
  /* A null receiver is reported before a null argument. */
  EXPECT_API_ERROR(null.andTerm(Term()),
                   "invalid call to 'quzo::Term quzo::Term::andTerm(const "
                   "quzo::Term&) const', expected non-null object");
}

TEST_F(TermTest, IdentityIgnoresTheTermManager)
{
  TermManager other;
  Term a2(&other, d_a.getNode());
  EXPECT_EQ(a2, d_a);
  EXPECT_EQ(std::hash<Term>()(a2), std::hash<Term>()(d_a));
  EXPECT_EQ(std::hash<Term>()(d_a), d_a.getId());
  /* Ordering follows creation. */
  EXPECT_LT(d_a, d_b);
  EXPECT_GT(d_b, d_a);
  EXPECT_LE(d_a, a2);
  EXPECT_GE(d_a, a2);
  EXPECT_FALSE(d_a < d_a);
}

TEST_F(TermTest, KindSortAndSymbol)
{
  EXPECT_EQ(d_a.getKind(), Kind::CONSTANT);
  EXPECT_EQ(variable("x", intSort()).getKind(), Kind::VARIABLE);
  EXPECT_EQ(d_fab.getKind(), Kind::APPLY_UF);
  EXPECT_EQ(d_a.getSort(), d_u);
  EXPECT_EQ(d_fab.getSort(), d_u);
  EXPECT_TRUE(d_a.hasSymbol());
  EXPECT_EQ(d_a.getSymbol(), "a");
  EXPECT_FALSE(d_fab.hasSymbol());
  EXPECT_API_ERROR(d_fab.getSymbol(),
                   "invalid call to 'std::string quzo::Term::getSymbol() "
                   "const', expected the term to have a symbol.");
  EXPECT_FALSE(d_a.isSkolem());

  /* The string kinds report the sequence kinds on sequences. */
  Sort seq = wrap(d_nm->mkSequenceType(d_nm->integerType()));
  Term s1 = constant("s1", seq), s2 = constant("s2", seq);
  Term x = constant("x", stringSort()), y = constant("y", stringSort());
  EXPECT_EQ(apply(ikind::STRING_CONCAT, {s1, s2}).getKind(), Kind::SEQ_CONCAT);
  EXPECT_EQ(apply(ikind::STRING_LENGTH, {s1}).getKind(), Kind::SEQ_LENGTH);
  EXPECT_EQ(apply(ikind::STRING_CONCAT, {x, y}).getKind(),
            Kind::STRING_CONCAT);
  EXPECT_EQ(apply(ikind::NONLINEAR_MULT,
                  {constant("i", intSort()), constant("j", intSort())})
                .getKind(),
            Kind::MULT);
}

TEST_F(TermTest, ApplicationsShowTheirOperatorAsChildZero)
{
  ASSERT_EQ(d_fab.getNumChildren(), 3u);
  EXPECT_EQ(d_fab[0], d_f);
  EXPECT_EQ(d_fab[1], d_a);
  EXPECT_EQ(d_fab[2], d_b);
  EXPECT_API_ERROR(d_fab[3], "index out of bound");
  std::vector<Term> seen(d_fab.begin(), d_fab.end());
  EXPECT_EQ(seen, (std::vector<Term>{d_f, d_a, d_b}));
  /* Children carry the parent's term manager. */
  EXPECT_NO_THROW(d_fab[1].eqTerm(d_a));

  Term conj = d_p.andTerm(d_q);
  EXPECT_EQ(conj.getNumChildren(), 2u);
  EXPECT_EQ(conj[0], d_p);
  EXPECT_EQ(d_a.getNumChildren(), 0u);
  EXPECT_EQ(d_a.begin(), d_a.end());
  EXPECT_API_ERROR(d_a[0], "index out of bound");

  /* The indices of an extract are no child. */
  Term bv = constant("v", bvSort(8));
  Term ext = wrap(d_nm->mkNode(
      d_nm->mkConst(internal::BitVectorExtract(7, 4)), {bv.getNode()}));
  ASSERT_EQ(ext.getNumChildren(), 1u);
  EXPECT_EQ(ext[0], bv);
}

TEST_F(TermTest, Iterators)
{
  Term::const_iterator it = d_fab.begin();
  Term::const_iterator old = it++;
  EXPECT_EQ(*old, d_f);
  EXPECT_EQ(*it, d_a);
  EXPECT_EQ(*++it, d_b);
  /* Iterators over copies of one term meet; with other term managers not. */
  Term copy = d_fab;
  EXPECT_EQ(copy.end(), d_fab.end());
  TermManager other;
  Term foreignCopy(&other, d_fab.getNode());
  EXPECT_NE(foreignCopy.end(), d_fab.end());
  /* An iterator without a term equals nothing, not even itself. */
  Term::const_iterator none;
  EXPECT_FALSE(none == none);
  EXPECT_TRUE(none != none);
  Term::const_iterator none2(none);
  EXPECT_NE(none2, d_fab.begin());
}

TEST_F(TermTest, TheOperatorOfATerm)
{
  Op apply = d_fab.getOp();
  EXPECT_EQ(apply.getKind(), Kind::APPLY_UF);
  EXPECT_FALSE(apply.isIndexed());
  EXPECT_TRUE(d_fab.hasOp());
  EXPECT_EQ(d_p.andTerm(d_q).getOp(), Op(&d_tm, Kind::AND));
  Term bv = constant("v", bvSort(8));
  Term ext = wrap(d_nm->mkNode(
      d_nm->mkConst(internal::BitVectorExtract(7, 4)), {bv.getNode()}));
  Op extract = ext.getOp();
  EXPECT_TRUE(extract.isIndexed());
  EXPECT_EQ(extract.getKind(), Kind::BITVECTOR_EXTRACT);
  EXPECT_EQ(extract.getNumIndices(), 2u);
  EXPECT_FALSE(d_a.hasOp());
  EXPECT_API_ERROR(d_a.getOp(),
                   "expected Term to have an Op when calling getOp()");
  EXPECT_API_ERROR(boolValue(true).getOp(),
                   "expected Term to have an Op when calling getOp()");
}

TEST_F(TermTest, Connectives)
{
  Term x = constant("x", intSort());
  struct Row
  {
    Term built;
    internal::Kind kind;
    std::vector<Term> children;
  };
  const Row rows[] = {
      {d_p.notTerm(), ikind::NOT, {d_p}},
      {d_p.andTerm(d_q), ikind::AND, {d_p, d_q}},
      {d_p.orTerm(d_q), ikind::OR, {d_p, d_q}},
      {d_p.xorTerm(d_q), ikind::XOR, {d_p, d_q}},
      {d_p.impTerm(d_q), ikind::IMPLIES, {d_p, d_q}},
      {d_a.eqTerm(d_b), ikind::EQUAL, {d_a, d_b}},
      {d_p.iteTerm(d_a, d_b), ikind::ITE, {d_p, d_a, d_b}},
      /* No rewriting: a conjunction of a term with itself stays. */
      {d_p.andTerm(d_p), ikind::AND, {d_p, d_p}},
  };
  for (const Row& r : rows)
  {
    EXPECT_EQ(r.built.getNode().getKind(), r.kind);
    EXPECT_EQ(std::vector<Term>(r.built.begin(), r.built.end()), r.children);
  }
  EXPECT_API_ERROR(d_p.andTerm(Term()), "invalid null argument for 't'");
  EXPECT_API_ERROR(d_p.iteTerm(Term(), Term()),
                   "invalid null argument for 'then_t'");
  EXPECT_API_ERROR(d_p.iteTerm(d_a, Term()),
                   "invalid null argument for 'else_t'");
  /* Type errors carry the type checker's message as a plain exception. */
  try
  {
    x.notTerm();
    FAIL();
  }
  catch (const QUZOApiException& e)
  {
    EXPECT_EQ(typeid(e), typeid(QUZOApiException));
    EXPECT_NE(std::string(e.what()), "");
  }
  EXPECT_THROW(d_a.eqTerm(x), QUZOApiException);
}

/* Term managers of one thread share the node manager and accept each
 * other's terms; a term of another thread's node manager is refused. */
TEST_F(TermTest, AssociationComparesNodeManagers)
{
  TermManager second;
  Term q2(&second, d_q.getNode());
  EXPECT_NO_THROW(d_p.andTerm(q2));
  Term foreign = foreignTerm();
  EXPECT_API_ERROR(
      d_p.andTerm(foreign),
      "Given term is not associated with the term manager this object is "
      "associated with");
  EXPECT_API_ERROR(
      d_p.iteTerm(d_q, foreign),
      "Given term is not associated with the term manager this object is "
      "associated with");
  EXPECT_API_ERROR(
      d_p.substitute(std::vector<Term>{foreign, Term()},
                     std::vector<Term>{d_q, d_q}),
      "invalid term in 'terms' at index 0, expected a term associated with "
      "the term manager this object is associated with");
}

TEST_F(TermTest, SubstitutionOfOnePair)
{
  Term c = constant("c", d_u);
  EXPECT_EQ(d_a.substitute(d_a, c), c);
  Term fcb = d_fab.substitute(d_a, c);
  EXPECT_EQ(fcb, apply(ikind::APPLY_UF, {d_f, c, d_b}));
  /* The operator of an application is substituted too. */
  Term g = constant("g", functionSort({d_u, d_u}, d_u));
  EXPECT_EQ(d_fab.substitute(d_f, g), apply(ikind::APPLY_UF, {g, d_a, d_b}));
  Term i = constant("i", intSort()), r = constant("r", realSort());
  EXPECT_API_ERROR(i.substitute(i, r),
                   "expected terms of the same sort in substitute");
  EXPECT_API_ERROR(d_fab.substitute(Term(), c),
                   "invalid null argument for 'term'");
  EXPECT_API_ERROR(d_fab.substitute(d_a, Term()),
                   "invalid null argument for 'replacement'");
}

TEST_F(TermTest, SimultaneousSubstitution)
{
  /* A swap: replacements are not searched again. */
  EXPECT_EQ(d_fab.substitute(std::vector<Term>{d_a, d_b},
                             std::vector<Term>{d_b, d_a}),
            apply(ikind::APPLY_UF, {d_f, d_b, d_a}));
  /* The first position of a repeated term wins. */
  Term c = constant("c", d_u);
  EXPECT_EQ(d_fab.substitute(std::vector<Term>{d_a, d_a},
                             std::vector<Term>{c, d_b}),
            apply(ikind::APPLY_UF, {d_f, c, d_b}));
  EXPECT_EQ(d_fab.substitute(std::vector<Term>{}, std::vector<Term>{}), d_fab);
  EXPECT_API_ERROR(d_fab.substitute(std::vector<Term>{d_a, d_b},
                                    std::vector<Term>{Term()}),
                   "expected vectors of the same arity in substitute");
  /* Position by position: replacements[0] before terms[1]. */
  EXPECT_API_ERROR(d_fab.substitute(std::vector<Term>{d_a, Term()},
                                    std::vector<Term>{Term(), d_b}),
                   "invalid null term in 'replacements' at index 0");
  Term i = constant("i", intSort()), r = constant("r", realSort());
  EXPECT_API_ERROR(i.substitute(std::vector<Term>{i}, std::vector<Term>{r}),
                   "expecting terms of the same sort at index 0");
}

TEST_F(TermTest, Printing)
{
  EXPECT_EQ(d_fab.toString(), "(f a b)");
  EXPECT_EQ(streamed(d_fab), "(f a b)");
  EXPECT_EQ(streamed(std::vector<Term>{}), "[]");
  EXPECT_EQ(streamed(std::vector<Term>{d_a, d_b}), "[a, b]");
  EXPECT_EQ(streamed(std::set<Term>{d_b, d_a}), "[a, b]");
  EXPECT_EQ(streamed(std::unordered_set<Term>{d_a}), "[a]");
  EXPECT_EQ(streamed(Op(&d_tm, Kind::AND)), "AND");
}

TEST_F(TermTest, VectorConversions)
{
  std::vector<Term> terms{d_a, Term(), d_b};
  std::vector<internal::Node> nodes = Term::termVectorToNodes(terms);
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_TRUE(nodes[1].isNull());
  EXPECT_EQ(Term::nodeVectorToTerms(&d_tm, nodes), terms);
  EXPECT_TRUE(Term::termVectorToNodes({}).empty());
  std::vector<Sort> sorts{d_u, Sort()};
  EXPECT_EQ(Sort::typeNodeVectorToSorts(&d_tm,
                                        Sort::sortVectorToTypeNodes(sorts)),
            sorts);
}

/*
 * Terms of random kinds over constants of many sorts: every term that
 * mkTerm accepts is made again from what it shows of itself, its operator
 * (or, for the applications, its kind) and its children, and the kind of
 * every term round-trips through the kind tables. This ties the child
 * numbering, getOp and the kind tables together.
 */
TEST_F(TermTest, TermsRebuildFromTheirOperatorAndChildren)
{
  std::mt19937 rng(7);
  Sort i = d_tm.getIntegerSort(), r = d_tm.getRealSort();
  Sort b = d_tm.getBooleanSort(), s = d_tm.getStringSort();
  Sort bv = d_tm.mkBitVectorSort(4), seq = d_tm.mkSequenceSort(i);
  Sort arr = d_tm.mkArraySort(i, i), set = d_tm.mkSetSort(i);
  Sort fun = d_tm.mkFunctionSort({i}, i);
  std::vector<Term> pool;
  for (const Sort& so : {i, r, b, s, bv, seq, arr, set, fun, d_u})
  {
    pool.push_back(d_tm.mkConst(so));
    pool.push_back(d_tm.mkConst(so));
  }
  pool.push_back(d_tm.mkInteger(3));
  pool.push_back(d_tm.mkBitVector(4, 5));
  pool.push_back(d_tm.mkString("ab"));
  pool.push_back(d_tm.mkRegexpAll());
  std::vector<Op> ops = {d_tm.mkOp(Kind::BITVECTOR_EXTRACT, {2, 1}),
                         d_tm.mkOp(Kind::BITVECTOR_ZERO_EXTEND, {3}),
                         d_tm.mkOp(Kind::BITVECTOR_REPEAT, {2}),
                         d_tm.mkOp(Kind::DIVISIBLE, {3}),
                         d_tm.mkOp(Kind::INT_TO_BITVECTOR, {4}),
                         d_tm.mkOp(Kind::REGEXP_LOOP, {1, 2})};
  size_t made = 0;
  for (int n = 0; n < 6000; ++n)
  {
    std::vector<Term> children;
    for (size_t k = 0, count = 1 + rng() % 3; k < count; ++k)
    {
      /* Half of the later children share the sort of the first. */
      const Term& any = pool[rng() % pool.size()];
      if (k == 0 || rng() % 2 == 0)
      {
        children.push_back(any);
        continue;
      }
      std::vector<Term> same;
      for (const Term& t : pool)
      {
        if (t.getSort() == children[0].getSort()) same.push_back(t);
      }
      children.push_back(same[rng() % same.size()]);
    }
    Term t;
    Kind asked = static_cast<Kind>(rng() % 288);
    try
    {
      t = rng() % 4 == 0 ? d_tm.mkTerm(ops[rng() % ops.size()], {children[0]})
                         : d_tm.mkTerm(asked, children);
    }
    catch (const QUZOApiException&)
    {
      continue;
    }
    ++made;
    if (pool.size() < 400) pool.push_back(t);
    Kind k = t.getKind();
    if (k == Kind::INTERNAL_KIND)
    {
      // The two public kinds that have no internal kind of their own.
      EXPECT_TRUE(asked == Kind::BITVECTOR_NEGO || asked == Kind::EQ_RANGE);
      continue;
    }
    std::vector<Term> shown(t.begin(), t.end());
    ASSERT_EQ(shown.size(), t.getNumChildren());
    bool apply = k == Kind::APPLY_UF || k == Kind::APPLY_CONSTRUCTOR ||
                 k == Kind::APPLY_SELECTOR || k == Kind::APPLY_TESTER ||
                 k == Kind::APPLY_UPDATER;
    Term again = apply ? d_tm.mkTerm(k, shown) : d_tm.mkTerm(t.getOp(), shown);
    EXPECT_EQ(again, t) << t;
    EXPECT_EQ(t.getOp().getKind(), k) << t;
  }
  EXPECT_GT(made, 500u);
}

}  // namespace
}  // namespace quzo::test
