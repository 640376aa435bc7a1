/*
 * Sort: the handle, its kind predicates and queries, its component sorts,
 * its structure and substitution.
 */
#include "interface/quzo_term.h"

#include <ostream>
#include <unordered_map>

#include "expr/node_manager.h"
#include "expr/type_node.h"
#include "interface/check.h"
#include "interface/kind_tables.h"
#include "interface/quzo_datatype.h"
#include "interface/quzo_term_manager.h"

namespace quzo
{

using internal::TypeNode;
namespace ikind = internal::kind;

/* ---- Handle ---- */

Sort::Sort() : d_tm(nullptr), d_type(std::make_shared<TypeNode>()) {}

Sort::Sort(TermManager* tm, const TypeNode& t)
    : d_tm(tm), d_type(std::make_shared<TypeNode>(t))
{
}

Sort::~Sort() { d_type.reset(); }

bool Sort::operator==(const Sort& s) const { return *d_type == *s.d_type; }
bool Sort::operator!=(const Sort& s) const { return *d_type != *s.d_type; }
bool Sort::operator<(const Sort& s) const
{
  return d_type->getId() < s.d_type->getId();
}
bool Sort::operator>(const Sort& s) const
{
  return d_type->getId() > s.d_type->getId();
}
bool Sort::operator<=(const Sort& s) const
{
  return d_type->getId() <= s.d_type->getId();
}
bool Sort::operator>=(const Sort& s) const
{
  return d_type->getId() >= s.d_type->getId();
}

bool Sort::isNullHelper() const { return d_type->isNull(); }

bool Sort::isNull() const { return isNullHelper(); }

std::string Sort::toString() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  return d_type->toString();
  QUZO_API_TRY_CATCH_END;
}

const TypeNode& Sort::getTypeNode() const { return *d_type; }

Sort Sort::wrap(const TypeNode& t) const { return Sort(d_tm, t); }

std::ostream& operator<<(std::ostream& out, const Sort& s)
{
  return out << s.toString();
}

/* ---- Kind predicates: those that read only the type's kind or payload
 * need no thread check ---- */

bool Sort::isBoolean() const { return d_type->isBoolean(); }
bool Sort::isInteger() const { return d_type->isInteger(); }
bool Sort::isReal() const { return d_type->isReal(); }
bool Sort::isString() const { return d_type->isString(); }
bool Sort::isRegExp() const { return d_type->isRegExp(); }
bool Sort::isRoundingMode() const { return d_type->isRoundingMode(); }
bool Sort::isBitVector() const { return d_type->isBitVector(); }
bool Sort::isFloatingPoint() const { return d_type->isFloatingPoint(); }
bool Sort::isDatatype() const { return d_type->isDatatype(); }
bool Sort::isDatatypeConstructor() const
{
  return d_type->isDatatypeConstructor();
}
bool Sort::isDatatypeSelector() const { return d_type->isDatatypeSelector(); }
bool Sort::isDatatypeTester() const { return d_type->isDatatypeTester(); }
bool Sort::isDatatypeUpdater() const { return d_type->isDatatypeUpdater(); }
bool Sort::isFunction() const { return d_type->isFunction(); }
bool Sort::isPredicate() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  return d_type->isFunction() && d_type->getRangeType().isBoolean();
  QUZO_API_TRY_CATCH_END;
}
bool Sort::isTuple() const { return d_type->isTuple(); }
bool Sort::isNullable() const { return d_type->isNullable(); }
bool Sort::isRecord() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  return d_type->isRecord();
  QUZO_API_TRY_CATCH_END;
}
bool Sort::isArray() const { return d_type->isArray(); }
bool Sort::isFiniteField() const { return d_type->isFiniteField(); }
bool Sort::isSet() const { return d_type->isSet(); }
bool Sort::isBag() const { return d_type->isBag(); }
bool Sort::isSequence() const { return d_type->isSequence(); }
bool Sort::isAbstract() const { return d_type->isAbstract(); }
// The arity of a sort constructor is an attribute, kept by the manager.
bool Sort::isUninterpretedSort() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  return d_type->isUninterpretedSort();
  QUZO_API_TRY_CATCH_END;
}
bool Sort::isUninterpretedSortConstructor() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  return d_type->isUninterpretedSortConstructor();
  QUZO_API_TRY_CATCH_END;
}

/* ---- Scalar queries ---- */

bool Sort::hasSymbol() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "bool quzo::Sort::hasSymbol() const");
  return d_type->hasName();
  QUZO_API_TRY_CATCH_END;
}

std::string Sort::getSymbol() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  constexpr const char* sig = "std::string quzo::Sort::getSymbol() const";
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(), sig);
  QUZO_API_CHECK(d_type->hasName())
      << "invalid call to '" << sig << "', expected the sort to have a symbol.";
  return d_type->getName();
  QUZO_API_TRY_CATCH_END;
}

bool Sort::isInstantiated() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "bool quzo::Sort::isInstantiated() const");
  return d_type->isInstantiated();
  QUZO_API_TRY_CATCH_END;
}

size_t Sort::getDatatypeConstructorArity() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "size_t quzo::Sort::getDatatypeConstructorArity() const");
  QUZO_API_CHECK(d_type->isDatatypeConstructor())
      << "not a constructor sort: " << *this;
  return d_type->getNumChildren() - 1;
  QUZO_API_TRY_CATCH_END;
}

size_t Sort::getFunctionArity() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "size_t quzo::Sort::getFunctionArity() const");
  QUZO_API_CHECK(d_type->isFunction()) << "not a function sort: " << *this;
  return d_type->getNumChildren() - 1;
  QUZO_API_TRY_CATCH_END;
}

size_t Sort::getUninterpretedSortConstructorArity() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "size_t quzo::Sort::getUninterpretedSortConstructorArity() const");
  QUZO_API_CHECK(d_type->isUninterpretedSortConstructor())
      << "not a sort constructor sort.";
  return d_type->getUninterpretedSortConstructorArity();
  QUZO_API_TRY_CATCH_END;
}

uint32_t Sort::getBitVectorSize() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "uint32_t quzo::Sort::getBitVectorSize() const");
  QUZO_API_CHECK(d_type->isBitVector()) << "not a bit-vector sort.";
  return d_type->getBitVectorSize();
  QUZO_API_TRY_CATCH_END;
}

std::string Sort::getFiniteFieldSize() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "std::string quzo::Sort::getFiniteFieldSize() const");
  QUZO_API_CHECK(d_type->isFiniteField()) << "not a finite field sort.";
  return d_type->getFfSize().toString();
  QUZO_API_TRY_CATCH_END;
}

uint32_t Sort::getFloatingPointExponentSize() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "uint32_t quzo::Sort::getFloatingPointExponentSize() const");
  QUZO_API_CHECK(d_type->isFloatingPoint()) << "not a floating-point sort.";
  return d_type->getFloatingPointExponentSize();
  QUZO_API_TRY_CATCH_END;
}

uint32_t Sort::getFloatingPointSignificandSize() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "uint32_t quzo::Sort::getFloatingPointSignificandSize() const");
  QUZO_API_CHECK(d_type->isFloatingPoint()) << "not a floating-point sort.";
  return d_type->getFloatingPointSignificandSize();
  QUZO_API_TRY_CATCH_END;
}

size_t Sort::getDatatypeArity() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "size_t quzo::Sort::getDatatypeArity() const");
  QUZO_API_CHECK(d_type->isDatatype()) << "not a datatype sort.";
  return d_type->isParametricDatatype() ? d_type->getNumChildren() - 1 : 0;
  QUZO_API_TRY_CATCH_END;
}

size_t Sort::getTupleLength() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "size_t quzo::Sort::getTupleLength() const");
  QUZO_API_CHECK(d_type->isTuple()) << "not a tuple sort.";
  return d_type->getTupleLength();
  QUZO_API_TRY_CATCH_END;
}

SortKind Sort::getKind() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(isNullHelper(),
                                 "quzo::SortKind quzo::Sort::getKind() const");
  return internal::sortKindOfType(*d_type);
  QUZO_API_TRY_CATCH_END;
}

SortKind Sort::getAbstractedKind() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "quzo::SortKind quzo::Sort::getAbstractedKind() const");
  QUZO_API_CHECK(d_type->isAbstract()) << "not an abstract sort.";
  return internal::toInterfaceSortKind(d_type->getAbstractedKind());
  QUZO_API_TRY_CATCH_END;
}

/* ---- Component sorts ---- */

/*
 * The members of this family differ only in their precondition, message and
 * component: each checks the receiver, then the kind, then wraps a child.
 */
#define QUZO_SORT_COMPONENT(name, precondition, message, component)  \
  Sort Sort::name() const                                            \
  {                                                                  \
    QUZO_API_TRY_CATCH_BEGIN;                                        \
    QUZO_API_CHECK_THREAD(d_tm, "sort");                             \
    QUZO_API_CHECK_NOT_NULL_OBJECT(                                  \
        isNullHelper(), "quzo::Sort quzo::Sort::" #name "() const"); \
    QUZO_API_CHECK(precondition) << message;                         \
    return wrap(component);                                          \
    QUZO_API_TRY_CATCH_END;                                          \
  }

QUZO_SORT_COMPONENT(getUninterpretedSortConstructor,
                    d_type->isInstantiatedUninterpretedSort(),
                    "expected instantiated uninterpreted sort.",
                    d_type->getUninterpretedSortConstructor())
QUZO_SORT_COMPONENT(getDatatypeConstructorCodomainSort,
                    d_type->isDatatypeConstructor(),
                    "not a constructor sort: " << *this,
                    (*d_type)[d_type->getNumChildren() - 1])
QUZO_SORT_COMPONENT(getDatatypeSelectorDomainSort,
                    d_type->isDatatypeSelector(),
                    "not a selector sort: " << *this,
                    (*d_type)[0])
QUZO_SORT_COMPONENT(getDatatypeSelectorCodomainSort,
                    d_type->isDatatypeSelector(),
                    "not a selector sort: " << *this,
                    (*d_type)[1])
QUZO_SORT_COMPONENT(getDatatypeTesterDomainSort,
                    d_type->isDatatypeTester(),
                    "not a tester sort: " << *this,
                    d_type->getDatatypeTesterDomainType())
QUZO_SORT_COMPONENT(getDatatypeTesterCodomainSort,
                    d_type->isDatatypeTester(),
                    "not a tester sort: " << *this,
                    d_type->getNodeManager()->booleanType())
QUZO_SORT_COMPONENT(getFunctionCodomainSort,
                    d_type->isFunction(),
                    "not a function sort: " << *this,
                    d_type->getRangeType())
QUZO_SORT_COMPONENT(getArrayIndexSort,
                    d_type->isArray(),
                    "not an array sort.",
                    (*d_type)[0])
QUZO_SORT_COMPONENT(getArrayElementSort,
                    d_type->isArray(),
                    "not an array sort.",
                    (*d_type)[1])
QUZO_SORT_COMPONENT(getSetElementSort,
                    d_type->isSet(),
                    "not a set sort.",
                    (*d_type)[0])
QUZO_SORT_COMPONENT(getBagElementSort,
                    d_type->isBag(),
                    "not a bag sort.",
                    d_type->getBagElementType())
QUZO_SORT_COMPONENT(getSequenceElementSort,
                    d_type->isSequence(),
                    "not a sequence sort.",
                    d_type->getSequenceElementType())
QUZO_SORT_COMPONENT(getNullableElementSort,
                    d_type->isNullable(),
                    "not a nullable sort.",
                    d_type->getNullableElementType())
#undef QUZO_SORT_COMPONENT

/* ---- Structure ---- */

Datatype Sort::getDatatype() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(), "quzo::Datatype quzo::Sort::getDatatype() const");
  QUZO_API_CHECK(d_type->isDatatype()) << "expected datatype sort.";
  return Datatype(d_tm, d_type->getDType());
  QUZO_API_TRY_CATCH_END;
}

Sort Sort::instantiate(const std::vector<Sort>& params) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Sort quzo::Sort::instantiate(const std::vector<quzo::Sort>&) "
      "const");
  for (size_t i = 0, n = params.size(); i < n; ++i)
  {
    const Sort& s = params[i];
    QUZO_API_ELEM_CHECK_NOT_NULL(s, "sort", "params", i);
    QUZO_API_ELEM_CHECK_EXPECTED(
        internal::sameNodeManager(s.d_tm, d_tm), "sort", "params", i)
        << "a sort associated with the term manager this object is "
           "associated with";
    QUZO_API_ARG_CHECK_EXPECTED(s.d_type->isFirstClass(), s, "s")
        << "first-class sort as domain sort";
  }
  QUZO_API_CHECK(d_type->isParametricDatatype() ||
                 d_type->isUninterpretedSortConstructor())
      << "expected parametric datatype or sort constructor sort.";
  QUZO_API_CHECK(!d_type->isParametricDatatype() ||
                 d_type->getNumChildren() == params.size() + 1)
      << "arity mismatch for instantiated parametric datatype";
  QUZO_API_CHECK(!d_type->isUninterpretedSortConstructor() ||
                 d_type->getUninterpretedSortConstructorArity() ==
                     params.size())
      << "arity mismatch for instantiated sort constructor";
  return wrap(d_type->instantiate(sortVectorToTypeNodes(params)));
  QUZO_API_TRY_CATCH_END;
}

std::vector<Sort> Sort::getInstantiatedParameters() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "std::vector<quzo::Sort> quzo::Sort::getInstantiatedParameters() const");
  QUZO_API_CHECK(d_type->isInstantiated())
      << "expected instantiated parametric sort";
  return typeNodeVectorToSorts(d_tm, d_type->getInstantiatedParamTypes());
  QUZO_API_TRY_CATCH_END;
}

std::vector<Sort> Sort::getDatatypeConstructorDomainSorts() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "std::vector<quzo::Sort> "
      "quzo::Sort::getDatatypeConstructorDomainSorts() const");
  QUZO_API_CHECK(d_type->isDatatypeConstructor())
      << "not a constructor sort: " << *this;
  return typeNodeVectorToSorts(d_tm, d_type->getArgTypes());
  QUZO_API_TRY_CATCH_END;
}

std::vector<Sort> Sort::getFunctionDomainSorts() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "std::vector<quzo::Sort> quzo::Sort::getFunctionDomainSorts() const");
  QUZO_API_CHECK(d_type->isFunction()) << "not a function sort: " << *this;
  return typeNodeVectorToSorts(d_tm, d_type->getArgTypes());
  QUZO_API_TRY_CATCH_END;
}

std::vector<Sort> Sort::getTupleSorts() const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "std::vector<quzo::Sort> quzo::Sort::getTupleSorts() const");
  QUZO_API_CHECK(d_type->isTuple()) << "not a tuple sort.";
  return typeNodeVectorToSorts(d_tm, d_type->getTupleTypes());
  QUZO_API_TRY_CATCH_END;
}

/* ---- Substitution ---- */

Sort Sort::substitute(const Sort& sort, const Sort& replacement) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Sort quzo::Sort::substitute(const quzo::Sort&, const "
      "quzo::Sort&) const");
  QUZO_API_ARG_CHECK_NOT_NULL(sort);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(sort.d_tm, "sort", d_tm);
  QUZO_API_ARG_CHECK_NOT_NULL(replacement);
  QUZO_API_ARG_CHECK_ASSOC_OBJECT(replacement.d_tm, "sort", d_tm);
  std::unordered_map<TypeNode, TypeNode> cache;
  return wrap(d_type->substitute(*sort.d_type, *replacement.d_type, cache));
  QUZO_API_TRY_CATCH_END;
}

Sort Sort::substitute(const std::vector<Sort>& sorts,
                      const std::vector<Sort>& replacements) const
{
  QUZO_API_TRY_CATCH_BEGIN;
  QUZO_API_CHECK_THREAD(d_tm, "sort");
  QUZO_API_CHECK_NOT_NULL_OBJECT(
      isNullHelper(),
      "quzo::Sort quzo::Sort::substitute(const std::vector<quzo::Sort>&, "
      "const std::vector<quzo::Sort>&) const");
  QUZO_API_CHECK(sorts.size() == replacements.size())
      << "expected vectors of the same arity in substitute";
  /* Every element of sorts is checked before any of replacements. */
  for (const auto* v : {&sorts, &replacements})
  {
    const char* name = v == &sorts ? "sorts" : "replacements";
    for (size_t i = 0, n = v->size(); i < n; ++i)
    {
      const Sort& s = (*v)[i];
      QUZO_API_ELEM_CHECK_NOT_NULL(s, "sort", name, i);
      QUZO_API_ELEM_CHECK_EXPECTED(
          internal::sameNodeManager(s.d_tm, d_tm), "sort", name, i)
          << "a sort associated with term manager this object is associated "
             "with";
    }
  }
  std::unordered_map<TypeNode, TypeNode> cache;
  return wrap(d_type->substitute(
      sortVectorToTypeNodes(sorts), sortVectorToTypeNodes(replacements), cache));
  QUZO_API_TRY_CATCH_END;
}

/* ---- Vector conversions ---- */

std::vector<TypeNode> Sort::sortVectorToTypeNodes(const std::vector<Sort>& sorts)
{
  std::vector<TypeNode> types;
  types.reserve(sorts.size());
  for (const Sort& s : sorts) types.push_back(*s.d_type);
  return types;
}

std::vector<Sort> Sort::typeNodeVectorToSorts(TermManager* tm,
                                              const std::vector<TypeNode>& types)
{
  std::vector<Sort> sorts;
  sorts.reserve(types.size());
  for (const TypeNode& t : types) sorts.emplace_back(tm, t);
  return sorts;
}

}  // namespace quzo

size_t std::hash<quzo::Sort>::operator()(const quzo::Sort& s) const
{
  return static_cast<size_t>(static_cast<uint32_t>(s.getTypeNode().getId()));
}
