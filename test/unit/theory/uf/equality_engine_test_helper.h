/*
 * Shared set-up of the equality-engine tests: an environment, an
 * uninterpreted sort with a few constants and function symbols, and a
 * notification target that records every event in order (and can be told
 * to answer false, reporting a conflict).
 */
#ifndef QUZO__TEST__UNIT__THEORY__UF__EQUALITY_ENGINE_TEST_HELPER_H
#define QUZO__TEST__UNIT__THEORY__UF__EQUALITY_ENGINE_TEST_HELPER_H

#include <ostream>
#include <string>
#include <vector>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "expr/uninterpreted_sort_value.h"
#include "smt/env.h"
#include "theory/uf/equality_engine.h"
#include "util/integer.h"
#include "util/statistics_registry.h"
#include "util/statistics_value.h"

namespace quzo::internal::test
{

/** One notification, with the arguments the engine passed. */
struct EqEvent
{
  enum Kind
  {
    PREDICATE,
    TRIGGER_TERMS,
    CONSTANT_MERGE,
    NEW_CLASS,
    MERGE,
    DISEQUAL
  };
  Kind d_kind;
  Node d_a;
  Node d_b;
  Node d_c;
  bool d_value = false;
  theory::TheoryId d_tag = theory::THEORY_BUILTIN;

  bool operator==(const EqEvent& o) const
  {
    return d_kind == o.d_kind && d_a == o.d_a && d_b == o.d_b && d_c == o.d_c &&
           d_value == o.d_value && d_tag == o.d_tag;
  }
};

inline std::ostream& operator<<(std::ostream& out, const EqEvent& e)
{
  static const char* names[] = {"predicate", "triggerTerms", "constantMerge",
                                "newClass",  "merge",        "disequal"};
  return out << names[e.d_kind] << "(" << e.d_a << ", " << e.d_b << ", "
             << e.d_c << ", " << e.d_value << ", tag " << e.d_tag << ")";
}

class RecordingNotify : public theory::eq::EqualityEngineNotify
{
 public:
  bool notifyTriggerPredicate(TNode p, bool value) override
  {
    d_events.push_back(
        EqEvent{EqEvent::PREDICATE, p, Node::null(), Node::null(), value});
    return d_answer;
  }
  bool notifyTriggerTermEquality(theory::TheoryId tag, TNode t1, TNode t2,
                                 bool value) override
  {
    d_events.push_back(
        EqEvent{EqEvent::TRIGGER_TERMS, t1, t2, Node::null(), value, tag});
    return d_answer;
  }
  void notifyConstantTermMerge(TNode t1, TNode t2) override
  {
    d_events.push_back(EqEvent{EqEvent::CONSTANT_MERGE, t1, t2, Node::null()});
  }
  void notifyNewClass(TNode t) override
  {
    if (d_recordNewClass)
    {
      d_events.push_back(
          EqEvent{EqEvent::NEW_CLASS, t, Node::null(), Node::null()});
    }
  }
  void notifyMerge(TNode t1, TNode t2) override
  {
    d_events.push_back(EqEvent{EqEvent::MERGE, t1, t2, Node::null()});
  }
  void notifyDisequal(TNode t1, TNode t2, TNode reason) override
  {
    d_events.push_back(EqEvent{EqEvent::DISEQUAL, t1, t2, reason});
  }

  /** Events of one kind, in order. */
  std::vector<EqEvent> of(EqEvent::Kind k) const
  {
    std::vector<EqEvent> out;
    for (const EqEvent& e : d_events)
    {
      if (e.d_kind == k) out.push_back(e);
    }
    return out;
  }

  std::vector<EqEvent> d_events;
  bool d_answer = true;
  bool d_recordNewClass = false;
};

/** An environment with an uninterpreted sort U, constants a to e of U, two
 * values of U, f : U -> U, g : U x U -> U and a predicate p : U -> Bool. */
class EqualityEngineFixture
{
 public:
  EqualityEngineFixture()
      : d_nm(NodeManager::currentNodeManager()), d_env(d_nm, nullptr)
  {
    d_u = d_nm->mkSort("U");
    for (const char* name : {"a", "b", "c", "d", "e"})
    {
      d_consts.push_back(d_nm->mkVar(name, d_u, false));
    }
    d_a = d_consts[0];
    d_b = d_consts[1];
    d_c = d_consts[2];
    d_d = d_consts[3];
    d_e = d_consts[4];
    d_v1 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(1)));
    d_v2 = d_nm->mkConst(UninterpretedSortValue(d_u, Integer(2)));
    d_f = d_nm->mkVar("f", d_nm->mkFunctionType(d_u, d_u), false);
    d_g = d_nm->mkVar("g", d_nm->mkFunctionType({d_u, d_u}, d_u), false);
    d_p =
        d_nm->mkVar("p", d_nm->mkFunctionType(d_u, d_nm->booleanType()), false);
  }

  Node f(TNode x) { return d_nm->mkNode(kind::APPLY_UF, {d_f, x}); }
  Node g(TNode x, TNode y) { return d_nm->mkNode(kind::APPLY_UF, {d_g, x, y}); }
  Node p(TNode x) { return d_nm->mkNode(kind::APPLY_UF, {d_p, x}); }
  Node eq(TNode x, TNode y) { return x.eqNode(y); }
  context::Context* ctx() { return d_env.getContext(); }
  /** The value of an engine statistic. */
  int64_t stat(const theory::eq::EqualityEngine& ee, const std::string& name)
  {
    const StatisticBaseValue* v =
        d_env.getStatisticsRegistry().get(ee.getName() + "::" + name);
    return v == nullptr
               ? -1
               : static_cast<const StatisticBackedValue<int64_t>*>(v)->d_value;
  }

  NodeManager* d_nm;
  Env d_env;
  TypeNode d_u;
  std::vector<Node> d_consts;
  Node d_a, d_b, d_c, d_d, d_e, d_v1, d_v2, d_f, d_g, d_p;
};

}  // namespace quzo::internal::test

#endif
