/*
 * Shared fixture of the interface tests: a term manager, and short ways to
 * make interface terms and sorts from internal ones (the term manager's own
 * constructors are tested with it).
 */
#ifndef QUZO__TEST__UNIT__INTERFACE__INTERFACE_TEST_H
#define QUZO__TEST__UNIT__INTERFACE__INTERFACE_TEST_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "interface/quzo_exception.h"
#include "interface/quzo_term.h"
#include "interface/quzo_term_manager.h"
#include "util/rational.h"

namespace quzo::test
{

/** Expects stmt to throw exactly the interface exception Type with text. */
#define EXPECT_API_THROW(stmt, Type, text)                              \
  do                                                                    \
  {                                                                     \
    try                                                                 \
    {                                                                   \
      stmt;                                                             \
      ADD_FAILURE() << "no exception from " #stmt;                      \
    }                                                                   \
    catch (const Type& e)                                               \
    {                                                                   \
      EXPECT_EQ(typeid(e), typeid(Type)) << "from " #stmt;              \
      EXPECT_EQ(std::string(e.what()), std::string(text)) << "from " #stmt; \
    }                                                                   \
  } while (false)

/** Expects stmt to throw QUZOApiException (exactly) with text. */
#define EXPECT_API_ERROR(stmt, text) \
  EXPECT_API_THROW(stmt, ::quzo::QUZOApiException, text)

class InterfaceTest : public ::testing::Test
{
 protected:
  using Node = internal::Node;
  using TypeNode = internal::TypeNode;

  InterfaceTest() : d_nm(d_tm.getNodeManager()) {}

  Sort wrap(const TypeNode& t) { return Sort(&d_tm, t); }
  Term wrap(const Node& n) { return Term(&d_tm, n); }

  Sort boolSort() { return wrap(d_nm->booleanType()); }
  Sort intSort() { return wrap(d_nm->integerType()); }
  Sort realSort() { return wrap(d_nm->realType()); }
  Sort stringSort() { return wrap(d_nm->stringType()); }
  Sort bvSort(uint32_t w) { return wrap(d_nm->mkBitVectorType(w)); }
  Sort uninterpreted(const std::string& name)
  {
    return wrap(d_nm->mkSort(name));
  }
  Sort functionSort(const std::vector<Sort>& domain, const Sort& range)
  {
    return wrap(d_nm->mkFunctionType(Sort::sortVectorToTypeNodes(domain),
                                     range.getTypeNode()));
  }

  /** A free constant (internal VARIABLE) with a symbol. */
  Term constant(const std::string& name, const Sort& sort)
  {
    return wrap(d_nm->mkVar(name, sort.getTypeNode(), true));
  }
  /** A bound variable with a symbol. */
  Term variable(const std::string& name, const Sort& sort)
  {
    return wrap(internal::NodeManager::mkBoundVar(name, sort.getTypeNode()));
  }
  Term boolValue(bool b) { return wrap(d_nm->mkConst(b)); }
  Term intValue(const std::string& v)
  {
    return wrap(d_nm->mkConstInt(internal::Rational(v)));
  }
  Term realValue(const std::string& v)
  {
    return wrap(d_nm->mkConstReal(internal::Rational(v)));
  }
  /** kind applied to the children (no type check). */
  Term apply(internal::Kind k, const std::vector<Term>& children)
  {
    return wrap(d_nm->mkNode(k, Term::termVectorToNodes(children)));
  }

  TermManager d_tm;
  internal::NodeManager* d_nm;
};

}  // namespace quzo::test

#endif
