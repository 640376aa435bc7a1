/*
 * Type enumerators list the values of a type one after another; model
 * construction, ground terms and several quantifier procedures use them.
 * Each theory provides the enumerator classes of its types; this file holds
 * the common interface, the base that implements cloning, the record of
 * fixed cardinalities handed to the enumerators, the exception of an
 * exhausted enumerator, and the factory that picks the class for a type.
 *
 * The enumerators of theories not built yet are placeholders: creating one
 * succeeds, and asking it for a value (or to step) raises an exception
 * naming the class, so that nothing silently enumerates a wrong domain.
 */
#ifndef QUZO__THEORY__TYPE_ENUMERATOR_H
#define QUZO__THEORY__TYPE_ENUMERATOR_H

#include <map>
#include <memory>
#include <string>

#include "expr/node.h"
#include "expr/type_node.h"
#include "support/exception.h"
#include "util/integer.h"

namespace quzo::internal::theory
{

/** Raised by an enumerator asked for a value when none is left. */
class NoMoreValuesException : public Exception
{
 public:
  /** The message reads "No more values for type `T'". */
  explicit NoMoreValuesException(const TypeNode& type);
};

/** Fixed cardinalities that callers hand to the enumerators. */
struct TypeEnumeratorProperties
{
  /** Whether uninterpreted sorts have the cardinalities below. */
  bool d_fixedUsortCard = false;
  /** The number of values of each sort with a fixed cardinality. */
  std::map<TypeNode, Integer> d_fixedCard;
};

class TypeEnumeratorInterface
{
 public:
  explicit TypeEnumeratorInterface(const TypeNode& type) : d_type(type) {}
  virtual ~TypeEnumeratorInterface() {}
  /** Whether no value is left. */
  virtual bool isFinished() = 0;
  /**
   * The current value, a constant.
   * @throws NoMoreValuesException when no value is left
   */
  virtual Node operator*() = 0;
  /** Steps to the next value. */
  virtual TypeEnumeratorInterface& operator++() = 0;
  /** A new enumerator at the same position; the caller owns it. */
  virtual TypeEnumeratorInterface* clone() const = 0;
  const TypeNode& getType() const { return d_type; }

 protected:
  TypeEnumeratorInterface(const TypeEnumeratorInterface&) = default;

 private:
  TypeNode d_type;
};

/** The base of every enumerator class T: cloning copies the T. */
template <class T>
class TypeEnumeratorBase : public TypeEnumeratorInterface
{
 public:
  explicit TypeEnumeratorBase(const TypeNode& type)
      : TypeEnumeratorInterface(type)
  {
  }
  TypeEnumeratorInterface* clone() const override
  {
    return new T(static_cast<const T&>(*this));
  }
};

/**
 * The enumerator of a theory that is not built yet: asking it for a value or
 * a step raises an exception naming the class and the type.
 */
class PlaceholderTypeEnumerator
    : public TypeEnumeratorBase<PlaceholderTypeEnumerator>
{
 public:
  PlaceholderTypeEnumerator(const TypeNode& type, const char* className)
      : TypeEnumeratorBase<PlaceholderTypeEnumerator>(type),
        d_className(className)
  {
  }
  /** Unknown, so never finished. */
  bool isFinished() override { return false; }
  /** @throws Exception naming the enumerator that is not built yet */
  Node operator*() override;
  /** @throws Exception naming the enumerator that is not built yet */
  TypeEnumeratorInterface& operator++() override;
  const char* getClassName() const { return d_className; }

 private:
  [[noreturn]] void unavailable() const;

  const char* d_className;
};

/** Owns the enumerator that the factory makes for a type. */
class TypeEnumerator
{
 public:
  explicit TypeEnumerator(const TypeNode& type,
                          TypeEnumeratorProperties* tep = nullptr)
      : d_te(mkTypeEnumerator(type, tep))
  {
  }
  TypeEnumerator(const TypeEnumerator& te) : d_te(te.d_te->clone()) {}
  TypeEnumerator& operator=(const TypeEnumerator& te)
  {
    d_te.reset(te.d_te->clone());
    return *this;
  }

  /**
   * A new enumerator for the type, chosen by its kind (and for a type
   * constant by the constant); the caller owns it. tep may be null.
   * @throws Exception "No type enumerator for type `T'" for a type whose
   *   values cannot be enumerated (built-in operators, symbolic
   *   expressions, variable and pattern lists, abstract types, ...)
   */
  static TypeEnumeratorInterface* mkTypeEnumerator(
      const TypeNode& type, TypeEnumeratorProperties* tep);

  bool isFinished() { return d_te->isFinished(); }
  Node operator*() { return **d_te; }
  TypeEnumerator& operator++()
  {
    ++*d_te;
    return *this;
  }
  const TypeNode& getType() const { return d_te->getType(); }
  /** The enumerator itself, for a caller that checks its class. */
  TypeEnumeratorInterface* getEnumerator() const { return d_te.get(); }

 private:
  std::unique_ptr<TypeEnumeratorInterface> d_te;
};

}  // namespace quzo::internal::theory

#endif
