/*
 * Term: the handle, its kind, sort and symbol, its children and operator,
 * the Boolean connectives, substitution and printing.
 */
#include "interface/quzo_term.h"

#include <ostream>
#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "interface/check.h"
#include "interface/kind_tables.h"

namespace quzo
{

using internal::Node;
using internal::TNode;
using internal::TypeNode;
namespace ikind = internal::kind;

namespace
{

/** The five kinds whose applied operator is shown as child 0. */
bool isApplyKind(internal::Kind k)
{
  return k == ikind::APPLY_UF || k == ikind::APPLY_CONSTRUCTOR ||
         k == ikind::APPLY_SELECTOR || k == ikind::APPLY_TESTER ||
         k == ikind::APPLY_UPDATER;
}

/** The number of children a client sees. */
uint32_t numChildrenOf(const Node& n)
{
  uint32_t c = n.getNumChildren();
  return isApplyKind(n.getKind()) ? c + 1 : c;
}

/** The child a client sees at position i (not checked). */
Node childAt(const Node& n, uint32_t i)
{
  if (isApplyKind(n.getKind()))
  {
    return i == 0 ? n.getOperator() : n[i - 1];
  }
  return n[i];
}

/** The public kind that a string kind reports when it works on sequences. */
Kind sequenceKindOf(internal::Kind k)
{
  switch (k)
  {
    case ikind::STRING_CONCAT: return Kind::SEQ_CONCAT;
    case ikind::STRING_LENGTH: return Kind::SEQ_LENGTH;
    case ikind::STRING_SUBSTR: return Kind::SEQ_EXTRACT;
    case ikind::STRING_UPDATE: return Kind::SEQ_UPDATE;
    case ikind::STRING_CHARAT: return Kind::SEQ_AT;
    case ikind::STRING_CONTAINS: return Kind::SEQ_CONTAINS;
    case ikind::STRING_INDEXOF: return Kind::SEQ_INDEXOF;
    case ikind::STRING_REPLACE: return Kind::SEQ_REPLACE;
    case ikind::STRING_REPLACE_ALL: return Kind::SEQ_REPLACE_ALL;
    case ikind::STRING_REV: return Kind::SEQ_REV;
    case ikind::STRING_PREFIX: return Kind::SEQ_PREFIX;
    case ikind::STRING_SUFFIX: return Kind::SEQ_SUFFIX;
    default: return Kind::INTERNAL_KIND;
  }
}

/** Writes "[" + the texts of the terms in [begin, end) + "]". */
template <class It>
std::ostream& printTerms(std::ostream& out, It begin, It end)
{
  out << "[";
  for (It it = begin; it != end; ++it)
  {
    if (it != begin) out << ", ";
    out << it->toString();
  }
  return out << "]";
}

}  // namespace

/* ---- Handle ---- */

Term::Term() : d_tm(nullptr), d_node(std::make_shared<Node>()) {}

Term::Term(TermManager* tm, const Node& n)
    : d_tm(tm), d_node(std::make_shared<Node>(n))
{
}

Term::~Term() { d_node.reset(); }

bool Term::operator==(const Term& t) const { return *d_node == *t.d_node; }
bool Term::operator!=(const Term& t) const { return *d_node != *t.d_node; }
bool Term::operator<(const Term& t) const
{
  return d_node->getId() < t.d_node->getId();
}
bool Term::operator>(const Term& t) const
{
  return d_node->getId() > t.d_node->getId();
}
bool Term::operator<=(const Term& t) const
{
  return d_node->getId() <= t.d_node->getId();
}
bool Term::operator>=(const Term& t) const
{
  return d_node->getId() >= t.d_node->getId();
}

bool Term::isNullHelper() const { return d_node->isNull(); }

bool Term::isNull() const { return isNullHelper(); }

std::string Term::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  return d_node->toString();
  QUZO_API_TRY_CATCH_END;
}

const Node& Term::getNode() const { return *d_node; }

Term Term::wrap(const Node& n) const { return Term(d_tm, n); }

uint64_t Term::getId() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "uint64_t quzo::Term::getId() const");
  return d_node->getId();
  QUZO_API_TRY_CATCH_END;
}

Kind Term::getKindHelper() const
{
  const Node& n = *d_node;
  internal::Kind k = n.getKind();
  /* The string kinds also stand for the sequence operations; the sort of
   * the first argument tells them apart. */
  Kind seq = sequenceKindOf(k);
  if (seq != Kind::INTERNAL_KIND && n.getNumChildren() > 0 &&
      n[0].getType().getKind() == ikind::SEQUENCE_TYPE)
  {
    return seq;
  }
  return internal::toInterfaceKind(k);
}

Kind Term::getKind() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "quzo::Kind quzo::Term::getKind() const");
  return getKindHelper();
  QUZO_API_TRY_CATCH_END;
}

Sort Term::getSort() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "quzo::Sort quzo::Term::getSort() const");
  return Sort(d_tm, d_node->getType(false));
  QUZO_API_TRY_CATCH_END;
}

bool Term::hasOp() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "bool quzo::Term::hasOp() const");
  return internal::NodeManager::hasOperator(d_node->getKind());
  QUZO_API_TRY_CATCH_END;
}

bool Term::hasSymbol() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "bool quzo::Term::hasSymbol() const");
  return d_node->hasName();
  QUZO_API_TRY_CATCH_END;
}

std::string Term::getSymbol() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  constexpr const char* sig = "std::string quzo::Term::getSymbol() const";
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(), sig);
  QUZO_API_CHECK(d_node->hasName())
      << "invalid call to '" << sig << "', expected the term to have a symbol.";
  return d_node->getName();
  QUZO_API_TRY_CATCH_END;
}

/* ---- Children and operator ---- */

size_t Term::getNumChildren() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "size_t quzo::Term::getNumChildren() const");
  return numChildrenOf(*d_node);
  QUZO_API_TRY_CATCH_END;
}

Term Term::operator[](size_t index) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "quzo::Term quzo::Term::operator[](size_t) const");
  QUZO_API_CHECK(index < numChildrenOf(*d_node)) << "index out of bound";
  QUZO_API_CHECK(!isApplyKind(d_node->getKind()) ||
                 internal::NodeManager::hasOperator(d_node->getKind()))
      << "expected apply kind to have operator when accessing child of Term";
  return wrap(childAt(*d_node, static_cast<uint32_t>(index)));
  QUZO_API_TRY_CATCH_END;
}

Term::const_iterator Term::begin() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  return const_iterator(d_tm, d_node, 0);
  QUZO_API_TRY_CATCH_END;
}

Term::const_iterator Term::end() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  return const_iterator(d_tm, d_node, numChildrenOf(*d_node));
  QUZO_API_TRY_CATCH_END;
}

Op Term::getOp() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "quzo::Op quzo::Term::getOp() const");
  internal::Kind k = d_node->getKind();
  QUZO_API_CHECK(internal::NodeManager::hasOperator(k))
      << "expected Term to have an Op when calling getOp()";
  if (isApplyKind(k))
  {
    return Op(d_tm, internal::toInterfaceKind(k));
  }
  if (d_node->getMetaKind() == ikind::metakind::PARAMETERIZED)
  {
    Node op = d_node->getOperator();
    return Op(d_tm, internal::toInterfaceKind(op.getKind()), op);
  }
  return Op(d_tm, getKindHelper());
  QUZO_API_TRY_CATCH_END;
}

/* ---- Iterator ---- */

Term::const_iterator::const_iterator() : d_tm(nullptr), d_pos(0) {}

Term::const_iterator::const_iterator(TermManager* tm,
                                     const std::shared_ptr<Node>& e,
                                     uint32_t p)
    : d_tm(tm), d_origNode(e), d_pos(p)
{
}

Term::const_iterator::const_iterator(const const_iterator& it)
    : d_tm(nullptr), d_pos(0)
{
  if (it.d_origNode != nullptr)
  {
    d_tm = it.d_tm;
    d_origNode = it.d_origNode;
    d_pos = it.d_pos;
  }
}

Term::const_iterator& Term::const_iterator::operator=(const const_iterator& it)
{
  d_tm = it.d_tm;
  d_origNode = it.d_origNode;
  d_pos = it.d_pos;
  return *this;
}

bool Term::const_iterator::operator==(const const_iterator& it) const
{
  if (d_origNode == nullptr || it.d_origNode == nullptr) return false;
  return d_tm == it.d_tm && *d_origNode == *it.d_origNode &&
         d_pos == it.d_pos;
}

bool Term::const_iterator::operator!=(const const_iterator& it) const
{
  return !(*this == it);
}

Term::const_iterator& Term::const_iterator::operator++()
{
  ++d_pos;
  return *this;
}

Term::const_iterator Term::const_iterator::operator++(int)
{
  const_iterator old(*this);
  ++d_pos;
  return old;
}

Term Term::const_iterator::operator*() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  return Term(d_tm, childAt(*d_origNode, d_pos));
  QUZO_API_TRY_CATCH_END;
}

/* ---- Connectives ---- */

Term Term::mkConnective(int32_t k, const std::vector<const Term*>& args) const
{
  internal::NodeBuilder nb(d_node->getNodeManager(),
                           static_cast<internal::Kind>(k));
  nb << *d_node;
  for (const Term* a : args) nb << *a->d_node;
  Node n = nb.constructNode();
  n.getType(true);
  return wrap(n);
}

/*
 * The connectives share one shape: the receiver's null check, then for each
 * argument its null check and association check, then the typed node.
 */
#define QUZO_TERM_ARG_CHECKS(arg)        \
  QUZO_API_ARG_CHECK_NOT_NULL(arg);      \
  QUZO_API_ARG_CHECK_ASSOC_OBJECT((arg).d_tm, "term", d_tm)

Term Term::notTerm() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "quzo::Term quzo::Term::notTerm() const");
  return mkConnective(ikind::NOT, {});
  QUZO_API_TRY_CATCH_END;
}

#define QUZO_TERM_BINARY_CONNECTIVE(name, kind)                    \
  Term Term::name(const Term& t) const                             \
  {                                                                \
    QUZO_API_TRY_CATCH_BEGIN;                                      \
    QUZO_API_CHECK_THREAD(d_tm, "term");                           \
    QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),                 \
                                   "quzo::Term quzo::Term::" #name \
                                   "(const quzo::Term&) const");   \
    QUZO_TERM_ARG_CHECKS(t);                                       \
    return mkConnective(kind, {&t});                               \
    QUZO_API_TRY_CATCH_END;                                        \
  }

QUZO_TERM_BINARY_CONNECTIVE(andTerm, ikind::AND)
QUZO_TERM_BINARY_CONNECTIVE(orTerm, ikind::OR)
QUZO_TERM_BINARY_CONNECTIVE(xorTerm, ikind::XOR)
QUZO_TERM_BINARY_CONNECTIVE(eqTerm, ikind::EQUAL)
QUZO_TERM_BINARY_CONNECTIVE(impTerm, ikind::IMPLIES)
#undef QUZO_TERM_BINARY_CONNECTIVE

Term Term::iteTerm(const Term& then_t, const Term& else_t) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Term quzo::Term::iteTerm(const quzo::Term&, const quzo::Term&) "
      "const");
  QUZO_TERM_ARG_CHECKS(then_t);
  QUZO_TERM_ARG_CHECKS(else_t);
  return mkConnective(ikind::ITE, {&then_t, &else_t});
  QUZO_API_TRY_CATCH_END;
}

/* ---- Substitution ---- */

Term Term::substitute(const Term& term, const Term& replacement) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Term quzo::Term::substitute(const quzo::Term&, const "
      "quzo::Term&) const");
  QUZO_TERM_ARG_CHECKS(term);
  QUZO_TERM_ARG_CHECKS(replacement);
  QUZO_API_CHECK(replacement.d_node->getType(false) ==
                 term.d_node->getType(false))
      << "expected terms of the same sort in substitute";
  if (*d_node == *term.d_node) return wrap(*replacement.d_node);
  std::unordered_map<TNode, TNode> cache;
  return wrap(d_node->substitute(*term.d_node, *replacement.d_node, cache));
  QUZO_API_TRY_CATCH_END;
}

Term Term::substitute(const std::vector<Term>& terms,
                      const std::vector<Term>& replacements) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "term");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Term quzo::Term::substitute(const std::vector<quzo::Term>&, "
      "const std::vector<quzo::Term>&) const");
  QUZO_API_CHECK(terms.size() == replacements.size())
      << "expected vectors of the same arity in substitute";
  for (size_t i = 0, n = terms.size(); i < n; ++i)
  {
    for (const auto& [v, name] : {std::pair{&terms, "terms"},
                                  std::pair{&replacements, "replacements"}})
    {
      const Term& t = (*v)[i];
      QUZO_API_ELEM_CHECK_NOT_NULL(t, "term", name, i);
      QUZO_API_ELEM_CHECK_EXPECTED(
          internal::sameNodeManager(t.d_tm, d_tm), "term", name, i)
          << "a term associated with the term manager this object is "
             "associated with";
    }
    QUZO_API_CHECK(replacements[i].d_node->getType(false) ==
                   terms[i].d_node->getType(false))
        << "expecting terms of the same sort at index " << i;
  }
  std::vector<Node> from = termVectorToNodes(terms);
  std::vector<Node> to = termVectorToNodes(replacements);
  return wrap(d_node->substitute(from.begin(), from.end(), to.begin()));
  QUZO_API_TRY_CATCH_END;
}

#undef QUZO_TERM_ARG_CHECKS

/* ---- Vector conversions ---- */

std::vector<Term> Term::nodeVectorToTerms(TermManager* tm,
                                          const std::vector<Node>& nodes)
{
  std::vector<Term> terms;
  terms.reserve(nodes.size());
  for (const Node& n : nodes) terms.emplace_back(tm, n);
  return terms;
}

std::vector<Node> Term::termVectorToNodes(const std::vector<Term>& terms)
{
  std::vector<Node> nodes;
  nodes.reserve(terms.size());
  for (const Term& t : terms) nodes.push_back(*t.d_node);
  return nodes;
}

/* ---- Printing ---- */

std::ostream& operator<<(std::ostream& out, const Term& t)
{
  return out << t.toString();
}

std::ostream& operator<<(std::ostream& out, const std::vector<Term>& vector)
{
  return printTerms(out, vector.begin(), vector.end());
}

std::ostream& operator<<(std::ostream& out, const std::set<Term>& set)
{
  return printTerms(out, set.begin(), set.end());
}

std::ostream& operator<<(std::ostream& out,
                         const std::unordered_set<Term>& set)
{
  return printTerms(out, set.begin(), set.end());
}

}  // namespace quzo

size_t std::hash<quzo::Term>::operator()(const quzo::Term& t) const
{
  return static_cast<size_t>(t.getNode().getId());
}
