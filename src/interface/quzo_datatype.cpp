/*
 * Datatype declarations and the views of resolved datatypes, constructors
 * and selectors.
 */
#include "interface/quzo_datatype.h"

#include <ostream>
#include <sstream>

#include "expr/dtype.h"
#include "expr/dtype_constructor.h"
#include "expr/dtype_selector.h"
#include "expr/node_manager.h"
#include "interface/check.h"
#include "interface/quzo_term_manager.h"
#include "util/cardinality.h"

namespace quzo
{

using internal::DType;
using internal::DTypeConstructor;
using internal::DTypeSelector;

namespace
{

/** Writes "[" + the texts of the elements separated by ", " + "]". */
template <class T>
std::ostream& printList(std::ostream& out, const std::vector<T>& v)
{
  out << "[";
  for (size_t i = 0; i < v.size(); ++i)
  {
    if (i > 0) out << ", ";
    out << v[i].toString();
  }
  return out << "]";
}

size_t hashName(const std::string& name)
{
  return std::hash<std::string>()(name);
}

}  // namespace

/* =========================================================================
 * DatatypeConstructorDecl
 * ====================================================================== */

DatatypeConstructorDecl::DatatypeConstructorDecl() : d_tm(nullptr) {}

DatatypeConstructorDecl::DatatypeConstructorDecl(TermManager* tm,
                                                 const std::string& name)
    : d_tm(tm), d_ctor(std::make_shared<DTypeConstructor>(name, 1))
{
}

DatatypeConstructorDecl::~DatatypeConstructorDecl() = default;

bool DatatypeConstructorDecl::isNullHelper() const { return d_ctor == nullptr; }

bool DatatypeConstructorDecl::isNull() const { return isNullHelper(); }

bool DatatypeConstructorDecl::isResolved() const
{
  return d_ctor == nullptr || d_ctor->isResolved();
}

void DatatypeConstructorDecl::checkNotResolved() const
{
  /* A resolved declaration shares its record with the datatype made from
   * it: a selector added now would change that datatype. */
  QUZO_API_CHECK(!d_ctor->isResolved())
      << "Given datatype constructor declaration is already resolved (has "
         "already been used to create a datatype sort)";
}

void DatatypeConstructorDecl::addSelector(const std::string& name,
                                          const Sort& sort)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "void quzo::DatatypeConstructorDecl::addSelector(const string&, const "
      "quzo::Sort&)");
  checkNotResolved();
  QUZO_API_ARG_CHECK_NOT_NULL(sort);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(sort.d_tm, "sort", d_tm);
  d_ctor->addSelector(name, sort.getTypeNode());
  QUZO_API_TRY_CATCH_END;
}

void DatatypeConstructorDecl::addSelectorSelf(const std::string& name)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "void quzo::DatatypeConstructorDecl::addSelectorSelf(const string&)");
  checkNotResolved();
  d_ctor->addSelectorSelf(name);
  QUZO_API_TRY_CATCH_END;
}

void DatatypeConstructorDecl::addSelectorUnresolved(
    const std::string& name, const std::string& unresDataypeName)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "void quzo::DatatypeConstructorDecl::addSelectorUnresolved(const "
      "string&, const string&)");
  checkNotResolved();
  internal::NodeManager* nm = internal::nodeManagerOf(d_tm);
  if (nm == nullptr) nm = internal::NodeManager::currentNodeManager();
  d_ctor->addSelector(name, nm->mkUnresolvedDatatypeSort(unresDataypeName, 0));
  QUZO_API_TRY_CATCH_END;
}

bool DatatypeConstructorDecl::operator==(
    const DatatypeConstructorDecl& decl) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "bool quzo::DatatypeConstructorDecl::operator==(const "
      "quzo::DatatypeConstructorDecl&) const");
  return d_ctor == decl.d_ctor;
  QUZO_API_TRY_CATCH_END;
}

std::string DatatypeConstructorDecl::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "std::string quzo::DatatypeConstructorDecl::toString() const");
  return internal::streamed(*d_ctor);
  QUZO_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out,
                         const DatatypeConstructorDecl& ctordecl)
{
  return out << ctordecl.toString();
}

std::ostream& operator<<(std::ostream& out,
                         const std::vector<DatatypeConstructorDecl>& vector)
{
  return printList(out, vector);
}

/* =========================================================================
 * DatatypeDecl
 * ====================================================================== */

DatatypeDecl::DatatypeDecl() : d_tm(nullptr) {}

DatatypeDecl::DatatypeDecl(TermManager* tm,
                           const std::string& name,
                           bool isCoDatatype)
    : d_tm(tm), d_dtype(std::make_shared<DType>(name, isCoDatatype))
{
}

DatatypeDecl::DatatypeDecl(TermManager* tm,
                           const std::string& name,
                           const std::vector<Sort>& params,
                           bool isCoDatatype)
    : d_tm(tm),
      d_dtype(std::make_shared<DType>(
          name, Sort::sortVectorToTypeNodes(params), isCoDatatype))
{
}

DatatypeDecl::~DatatypeDecl() = default;

bool DatatypeDecl::isNullHelper() const { return d_dtype == nullptr; }

bool DatatypeDecl::isNull() const { return isNullHelper(); }

bool DatatypeDecl::isResolved() const
{
  if (d_dtype == nullptr) return true;
  for (const auto& c : d_dtype->getConstructors())
  {
    if (c->isResolved()) return true;
  }
  return false;
}

void DatatypeDecl::addConstructor(const DatatypeConstructorDecl& ctor)
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "void quzo::DatatypeDecl::addConstructor(const "
      "quzo::DatatypeConstructorDecl&)");
  QUZO_API_ARG_CHECK_NOT_NULL(ctor);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(
      ctor.d_tm, "datatype constructor declaration", d_tm);
  d_dtype->addConstructor(ctor.d_ctor);
  QUZO_API_TRY_CATCH_END;
}

size_t DatatypeDecl::getNumConstructors() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "size_t quzo::DatatypeDecl::getNumConstructors() const");
  return d_dtype->getNumConstructors();
  QUZO_API_TRY_CATCH_END;
}

bool DatatypeDecl::isParametric() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "bool quzo::DatatypeDecl::isParametric() const");
  return d_dtype->isParametric();
  QUZO_API_TRY_CATCH_END;
}

std::string DatatypeDecl::getName() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::DatatypeDecl::getName() const");
  return d_dtype->getName();
  QUZO_API_TRY_CATCH_END;
}

bool DatatypeDecl::operator==(const DatatypeDecl& other) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "bool quzo::DatatypeDecl::operator==(const quzo::DatatypeDecl&) const");
  return d_dtype == other.d_dtype;
  QUZO_API_TRY_CATCH_END;
}

std::string DatatypeDecl::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype declaration");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::DatatypeDecl::toString() const");
  return internal::streamed(*d_dtype);
  QUZO_API_TRY_CATCH_END;
}

DType& DatatypeDecl::getDatatype() const { return *d_dtype; }

std::ostream& operator<<(std::ostream& out, const DatatypeDecl& dtdecl)
{
  return out << dtdecl.toString();
}

/* =========================================================================
 * DatatypeSelector
 * ====================================================================== */

DatatypeSelector::DatatypeSelector() : d_tm(nullptr) {}

DatatypeSelector::DatatypeSelector(TermManager* tm, const DTypeSelector& stor)
    : d_tm(tm), d_stor(std::make_shared<DTypeSelector>(stor))
{
  QUZO_API_CHECK(d_stor->isResolved()) << "expected resolved datatype selector";
}

DatatypeSelector::~DatatypeSelector() = default;

bool DatatypeSelector::isNullHelper() const { return d_stor == nullptr; }

bool DatatypeSelector::isNull() const { return isNullHelper(); }

bool DatatypeSelector::operator==(const DatatypeSelector& sel) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype selector");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "bool quzo::DatatypeSelector::operator==(const quzo::DatatypeSelector&) "
      "const");
  return d_stor == sel.d_stor;
  QUZO_API_TRY_CATCH_END;
}

std::string DatatypeSelector::getName() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype selector");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::DatatypeSelector::getName() const");
  return d_stor->getName();
  QUZO_API_TRY_CATCH_END;
}

Term DatatypeSelector::getTerm() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype selector");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "quzo::Term quzo::DatatypeSelector::getTerm() const");
  return Term(d_tm, d_stor->getSelector());
  QUZO_API_TRY_CATCH_END;
}

Term DatatypeSelector::getUpdaterTerm() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype selector");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Term quzo::DatatypeSelector::getUpdaterTerm() const");
  return Term(d_tm, d_stor->getUpdater());
  QUZO_API_TRY_CATCH_END;
}

Sort DatatypeSelector::getCodomainSort() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype selector");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Sort quzo::DatatypeSelector::getCodomainSort() const");
  return Sort(d_tm, d_stor->getRangeType());
  QUZO_API_TRY_CATCH_END;
}

std::string DatatypeSelector::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype selector");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::DatatypeSelector::toString() const");
  return internal::streamed(*d_stor);
  QUZO_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const DatatypeSelector& stor)
{
  return out << stor.toString();
}

/* =========================================================================
 * DatatypeConstructor
 * ====================================================================== */

DatatypeConstructor::DatatypeConstructor() : d_tm(nullptr) {}

DatatypeConstructor::DatatypeConstructor(TermManager* tm,
                                         const DTypeConstructor& ctor)
    : d_tm(tm), d_ctor(std::make_shared<DTypeConstructor>(ctor))
{
  QUZO_API_CHECK(d_ctor->isResolved())
      << "expected resolved datatype constructor";
}

DatatypeConstructor::~DatatypeConstructor() = default;

bool DatatypeConstructor::isNullHelper() const { return d_ctor == nullptr; }

bool DatatypeConstructor::isNull() const { return isNullHelper(); }

bool DatatypeConstructor::operator==(const DatatypeConstructor& cons) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "bool quzo::DatatypeConstructor::operator==(const "
      "quzo::DatatypeConstructor&) const");
  return d_ctor == cons.d_ctor;
  QUZO_API_TRY_CATCH_END;
}

std::string DatatypeConstructor::getName() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::DatatypeConstructor::getName() const");
  return d_ctor->getName();
  QUZO_API_TRY_CATCH_END;
}

Term DatatypeConstructor::getTerm() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "quzo::Term quzo::DatatypeConstructor::getTerm() const");
  return Term(d_tm, d_ctor->getConstructor());
  QUZO_API_TRY_CATCH_END;
}

Term DatatypeConstructor::getTesterTerm() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Term quzo::DatatypeConstructor::getTesterTerm() const");
  return Term(d_tm, d_ctor->getTester());
  QUZO_API_TRY_CATCH_END;
}

Term DatatypeConstructor::getInstantiatedTerm(const Sort& retSort) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Term quzo::DatatypeConstructor::getInstantiatedTerm(const "
      "quzo::Sort&) const");
  QUZO_API_CHECK(d_ctor->isResolved())
      << "expected resolved datatype constructor";
  QUZO_API_CHECK(retSort.isDatatype())
      << "cannot get specialized constructor type for non-datatype type "
      << retSort;
  /* A sort of another node manager cannot be mixed into this one's terms. */
  QUZO_API_CHECK(retSort.getTypeNode().getNodeManager() ==
                 d_ctor->getConstructor().getNodeManager())
      << "Given sort is not associated with the term manager this object is "
         "associated with";
  internal::Node ret =
      d_ctor->getInstantiatedConstructor(retSort.getTypeNode());
  ret.getType(true);
  return Term(d_tm, ret);
  QUZO_API_TRY_CATCH_END;
}

size_t DatatypeConstructor::getNumSelectors() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "size_t quzo::DatatypeConstructor::getNumSelectors() const");
  return d_ctor->getNumSelectors();
  QUZO_API_TRY_CATCH_END;
}

DatatypeSelector DatatypeConstructor::operator[](size_t index) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeSelector quzo::DatatypeConstructor::operator[](size_t) "
      "const");
  QUZO_API_CHECK(index < d_ctor->getNumSelectors()) << "index out of bounds";
  return DatatypeSelector(d_tm, d_ctor->getSelectorAt(index));
  QUZO_API_TRY_CATCH_END;
}

DatatypeSelector DatatypeConstructor::operator[](const std::string& name) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeSelector quzo::DatatypeConstructor::operator[](const "
      "string&) const");
  return getSelectorForName(name);
  QUZO_API_TRY_CATCH_END;
}

DatatypeSelector DatatypeConstructor::getSelector(const std::string& name) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeSelector quzo::DatatypeConstructor::getSelector(const "
      "string&) const");
  return getSelectorForName(name);
  QUZO_API_TRY_CATCH_END;
}

DatatypeSelector DatatypeConstructor::getSelectorForName(
    const std::string& name) const
{
  size_t n = getNumSelectors();
  for (size_t i = 0; i < n; ++i)
  {
    if (d_ctor->getSelectorAt(i).getName() == name)
    {
      return DatatypeSelector(d_tm, d_ctor->getSelectorAt(i));
    }
  }
  std::stringstream names;
  names << "{ ";
  for (size_t i = 0; i < n; ++i)
  {
    names << d_ctor->getSelectorAt(i).getName() << " ";
  }
  names << "} ";
  QUZO_API_CHECK(false) << "no selector " << name << " for constructor "
                        << d_ctor->getName() << " exists among "
                        << names.str();
  /* Reached only while another exception propagates. */
  return n == 0 ? DatatypeSelector()
                : DatatypeSelector(d_tm, d_ctor->getSelectorAt(0));
}

std::string DatatypeConstructor::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype constructor");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::DatatypeConstructor::toString() const");
  return internal::streamed(*d_ctor);
  QUZO_API_TRY_CATCH_END;
}

std::ostream& operator<<(std::ostream& out, const DatatypeConstructor& ctor)
{
  return out << ctor.toString();
}

DatatypeConstructor::const_iterator DatatypeConstructor::begin() const
{
  return iterate(true);
}

DatatypeConstructor::const_iterator DatatypeConstructor::end() const
{
  return iterate(false);
}

DatatypeConstructor::const_iterator DatatypeConstructor::iterate(
    bool begin) const
{
  if (d_ctor == nullptr) return const_iterator();
  std::vector<DatatypeSelector> views;
  for (size_t i = 0, n = d_ctor->getNumSelectors(); i < n; ++i)
  {
    views.emplace_back(d_tm, d_ctor->getSelectorAt(i));
  }
  return const_iterator(&d_ctor->getSelectors(), std::move(views), begin);
}

/* =========================================================================
 * Datatype
 * ====================================================================== */

Datatype::Datatype() : d_tm(nullptr) {}

Datatype::Datatype(TermManager* tm, const DType& dtype)
    : d_tm(tm), d_dtype(std::make_shared<DType>(dtype))
{
  QUZO_API_CHECK(d_dtype->isResolved()) << "expected resolved datatype";
}

Datatype::~Datatype() = default;

bool Datatype::isNullHelper() const { return d_dtype == nullptr; }

bool Datatype::isNull() const { return isNullHelper(); }

bool Datatype::operator==(const Datatype& dt) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "bool quzo::Datatype::operator==(const quzo::Datatype&) const");
  return d_dtype == dt.d_dtype;
  QUZO_API_TRY_CATCH_END;
}

/** A query that reads one field of the record after the null check. */
#define QUZO_DATATYPE_QUERY(Result, name, sig, answer)   \
  Result Datatype::name() const                          \
  {                                                      \
    QUZO_API_TRY_CATCH_BEGIN;                            \
    QUZO_API_CHECK_THREAD(d_tm, "datatype");             \
    QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(), sig); \
    return answer;                                       \
    QUZO_API_TRY_CATCH_END;                              \
  }

QUZO_DATATYPE_QUERY(std::string,
                    getName,
                    "std::string quzo::Datatype::getName() const",
                    d_dtype->getName())
QUZO_DATATYPE_QUERY(size_t,
                    getNumConstructors,
                    "size_t quzo::Datatype::getNumConstructors() const",
                    d_dtype->getNumConstructors())
QUZO_DATATYPE_QUERY(bool,
                    isParametric,
                    "bool quzo::Datatype::isParametric() const",
                    d_dtype->isParametric())
QUZO_DATATYPE_QUERY(bool,
                    isCodatatype,
                    "bool quzo::Datatype::isCodatatype() const",
                    d_dtype->isCodatatype())
QUZO_DATATYPE_QUERY(bool,
                    isTuple,
                    "bool quzo::Datatype::isTuple() const",
                    d_dtype->isTuple())
QUZO_DATATYPE_QUERY(bool,
                    isRecord,
                    "bool quzo::Datatype::isRecord() const",
                    d_dtype->isRecord())
QUZO_DATATYPE_QUERY(bool,
                    isWellFounded,
                    "bool quzo::Datatype::isWellFounded() const",
                    d_dtype->isWellFounded())
QUZO_DATATYPE_QUERY(std::string,
                    toString,
                    "std::string quzo::Datatype::toString() const",
                    d_dtype->getName())
#undef QUZO_DATATYPE_QUERY

bool Datatype::isFinite() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "bool quzo::Datatype::isFinite() const");
  QUZO_API_CHECK(!d_dtype->isParametric())
      << "invalid call to 'isFinite()', expected non-parametric datatype";
  return internal::isCardinalityClassFinite(d_dtype->getCardinalityClass(),
                                            false);
  QUZO_API_TRY_CATCH_END;
}

std::vector<Sort> Datatype::getParameters() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "std::vector<quzo::Sort> quzo::Datatype::getParameters() const");
  QUZO_API_CHECK(isParametric()) << "expected parametric datatype";
  return Sort::typeNodeVectorToSorts(d_tm, d_dtype->getParameters());
  QUZO_API_TRY_CATCH_END;
}

DatatypeConstructor Datatype::operator[](size_t idx) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeConstructor quzo::Datatype::operator[](size_t) const");
  QUZO_API_CHECK(idx < getNumConstructors()) << "index out of bounds.";
  return DatatypeConstructor(d_tm, d_dtype->getConstructorAt(idx));
  QUZO_API_TRY_CATCH_END;
}

DatatypeConstructor Datatype::operator[](const std::string& name) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeConstructor quzo::Datatype::operator[](const string&) "
      "const");
  return getConstructorForName(name);
  QUZO_API_TRY_CATCH_END;
}

DatatypeConstructor Datatype::getConstructor(const std::string& name) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeConstructor quzo::Datatype::getConstructor(const string&) "
      "const");
  return getConstructorForName(name);
  QUZO_API_TRY_CATCH_END;
}

DatatypeConstructor Datatype::getConstructorForName(
    const std::string& name) const
{
  size_t n = getNumConstructors();
  for (size_t i = 0; i < n; ++i)
  {
    if (d_dtype->getConstructorAt(i).getName() == name)
    {
      return DatatypeConstructor(d_tm, d_dtype->getConstructorAt(i));
    }
  }
  std::stringstream names;
  names << "{ ";
  for (size_t i = 0; i < n; ++i)
  {
    names << d_dtype->getConstructorAt(i).getName() << " ";
  }
  names << "}";
  QUZO_API_CHECK(false) << "no constructor " << name << " for datatype "
                        << d_dtype->getName() << " exists, among "
                        << names.str();
  /* Reached only while another exception propagates. */
  return n == 0 ? DatatypeConstructor()
                : DatatypeConstructor(d_tm, d_dtype->getConstructorAt(0));
}

DatatypeSelector Datatype::getSelector(const std::string& name) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "datatype");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::DatatypeSelector quzo::Datatype::getSelector(const string&) "
      "const");
  return getSelectorForName(name);
  QUZO_API_TRY_CATCH_END;
}

DatatypeSelector Datatype::getSelectorForName(const std::string& name) const
{
  size_t n = getNumConstructors();
  for (size_t i = 0; i < n; ++i)
  {
    const DTypeConstructor& c = d_dtype->getConstructorAt(i);
    int j = c.getSelectorIndexForName(name);
    if (j >= 0)
    {
      return DatatypeSelector(d_tm, c.getSelectorAt(static_cast<size_t>(j)));
    }
  }
  QUZO_API_CHECK(false) << "no selector " << name << " for datatype "
                        << d_dtype->getName() << " exists";
  /* Reached only while another exception propagates. */
  if (n > 0 && d_dtype->getConstructorAt(0).getNumSelectors() > 0)
  {
    return DatatypeSelector(d_tm, d_dtype->getConstructorAt(0).getSelectorAt(0));
  }
  return DatatypeSelector();
}

std::ostream& operator<<(std::ostream& out, const Datatype& dtype)
{
  return out << dtype.toString();
}

Datatype::const_iterator Datatype::begin() const { return iterate(true); }

Datatype::const_iterator Datatype::end() const { return iterate(false); }

Datatype::const_iterator Datatype::iterate(bool begin) const
{
  if (d_dtype == nullptr) return const_iterator();
  std::vector<DatatypeConstructor> views;
  for (size_t i = 0, n = d_dtype->getNumConstructors(); i < n; ++i)
  {
    views.emplace_back(d_tm, d_dtype->getConstructorAt(i));
  }
  return const_iterator(&d_dtype->getConstructors(), std::move(views), begin);
}

}  // namespace quzo

size_t std::hash<quzo::DatatypeConstructorDecl>::operator()(
    const quzo::DatatypeConstructorDecl& decl) const
{
  return decl.d_ctor == nullptr ? 0 : quzo::hashName(decl.d_ctor->getName());
}

size_t std::hash<quzo::DatatypeDecl>::operator()(
    const quzo::DatatypeDecl& decl) const
{
  return decl.d_dtype == nullptr ? 0 : quzo::hashName(decl.d_dtype->getName());
}

size_t std::hash<quzo::DatatypeSelector>::operator()(
    const quzo::DatatypeSelector& sel) const
{
  return sel.d_stor == nullptr ? 0 : quzo::hashName(sel.d_stor->getName());
}

size_t std::hash<quzo::DatatypeConstructor>::operator()(
    const quzo::DatatypeConstructor& cons) const
{
  return cons.d_ctor == nullptr ? 0 : quzo::hashName(cons.d_ctor->getName());
}

size_t std::hash<quzo::Datatype>::operator()(const quzo::Datatype& dt) const
{
  return dt.d_dtype == nullptr ? 0 : quzo::hashName(dt.d_dtype->getName());
}
