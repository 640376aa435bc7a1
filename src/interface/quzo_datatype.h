/*
 * Datatypes of the public interface.
 *
 * Declarations are built before the datatype exists as a sort: a
 * DatatypeConstructorDecl names a constructor and collects its selectors; a
 * DatatypeDecl names the datatype, holds its parameters and collects
 * constructor declarations. Copies of a declaration share its internal
 * record, and adding changes that record in place; a datatype declaration
 * shares the records of the constructor declarations added to it, so
 * resolving the datatype resolves them.
 *
 * Datatype, DatatypeConstructor and DatatypeSelector are read-only views of
 * a resolved datatype. Each view copies the internal record it is built
 * from; copies of a view share that copy. Two views are equal exactly when
 * one is a copy of the other; their hashes depend on the name only.
 */
#ifndef QUZO__INTERFACE__QUZO_DATATYPE_H
#define QUZO__INTERFACE__QUZO_DATATYPE_H

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "interface/quzo_term.h"

namespace quzo
{
class DatatypeConstructorDecl;
class DatatypeDecl;
class DatatypeSelector;
class DatatypeConstructor;
class Datatype;
}  // namespace quzo

namespace std
{
template <>
struct hash<quzo::DatatypeConstructorDecl>;
template <>
struct hash<quzo::DatatypeDecl>;
template <>
struct hash<quzo::DatatypeSelector>;
template <>
struct hash<quzo::DatatypeConstructor>;
template <>
struct hash<quzo::Datatype>;
}  // namespace std

namespace quzo
{

namespace internal
{
class DType;
class DTypeConstructor;
class DTypeSelector;
}  // namespace internal

/* -------------------------------------------------------------------------
 * Declarations
 * ---------------------------------------------------------------------- */

class DatatypeConstructorDecl
{
  friend class DatatypeDecl;
  friend class Solver;
  friend class TermManager;
  friend struct std::hash<DatatypeConstructorDecl>;

 public:
  /** The null declaration. */
  DatatypeConstructorDecl();
  /** A new constructor declaration named name (no checks). */
  DatatypeConstructorDecl(TermManager* tm, const std::string& name);
  ~DatatypeConstructorDecl();

  /**
   * Adds a selector whose range is sort. The selector operations refuse a
   * declaration that is resolved already: its record is the datatype's.
   */
  void addSelector(const std::string& name, const Sort& sort);
  /** Adds a selector whose range is the datatype being declared. */
  void addSelectorSelf(const std::string& name);
  /**
   * Adds a selector whose range is the datatype named unresDataypeName,
   * declared together with this one.
   */
  void addSelectorUnresolved(const std::string& name,
                             const std::string& unresDataypeName);
  /** Identity of the internal record; a null argument is never equal. */
  bool operator==(const DatatypeConstructorDecl& decl) const;
  bool isNull() const;
  /** True for the null declaration; else whether the record is resolved. */
  bool isResolved() const;
  std::string toString() const;

  /* For the library's own code. */
  bool isNullHelper() const;

 private:
  /** Refuses a resolved declaration (the receiver is not null). */
  void checkNotResolved() const;

  TermManager* d_tm;
  std::shared_ptr<internal::DTypeConstructor> d_ctor;
};

std::ostream& operator<<(std::ostream& out,
                         const DatatypeConstructorDecl& ctordecl);
/** "[" + the declarations separated by ", " + "]". */
std::ostream& operator<<(std::ostream& out,
                         const std::vector<DatatypeConstructorDecl>& vector);

class DatatypeDecl
{
  friend class TermManager;
  friend class Solver;
  friend struct std::hash<DatatypeDecl>;

 public:
  /** The null declaration. */
  DatatypeDecl();
  /** A new declaration without parameters (no checks). */
  DatatypeDecl(TermManager* tm, const std::string& name,
               bool isCoDatatype = false);
  /** A new declaration with the parameter sorts params (no checks). */
  DatatypeDecl(TermManager* tm, const std::string& name,
               const std::vector<Sort>& params, bool isCoDatatype = false);
  ~DatatypeDecl();

  /** Adds ctor, sharing its record. */
  void addConstructor(const DatatypeConstructorDecl& ctor);
  size_t getNumConstructors() const;
  bool isParametric() const;
  /** Whether some constructor has been resolved (true for the null one). */
  bool isResolved() const;
  bool isNull() const;
  std::string getName() const;
  bool operator==(const DatatypeDecl& other) const;
  std::string toString() const;

  /* For the library's own code. */
  bool isNullHelper() const;
  /** The internal record, unchecked. */
  internal::DType& getDatatype() const;

 private:
  TermManager* d_tm;
  std::shared_ptr<internal::DType> d_dtype;
};

std::ostream& operator<<(std::ostream& out, const DatatypeDecl& dtdecl);

/* -------------------------------------------------------------------------
 * Views of resolved datatypes
 * ---------------------------------------------------------------------- */

/**
 * Iterates over the views of a list of internal records (the selectors of a
 * constructor, the constructors of a datatype). All views are built when the
 * iterator is made; two iterators are equal when they walk the same internal
 * list and stand at the same position.
 */
template <class View>
class ViewIterator
{
  friend class DatatypeConstructor;
  friend class Datatype;

 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = View;
  using difference_type = std::ptrdiff_t;
  using pointer = const View*;
  using reference = const View&;

  /** An iterator over no list. */
  ViewIterator() = default;
  bool operator==(const ViewIterator& other) const
  {
    return d_list == other.d_list && d_idx == other.d_idx;
  }
  bool operator!=(const ViewIterator& other) const { return !(*this == other); }
  ViewIterator& operator++()
  {
    ++d_idx;
    return *this;
  }
  ViewIterator operator++(int)
  {
    ViewIterator it(*this);
    ++d_idx;
    return it;
  }
  /** The view at the position; not at the end. */
  const View& operator*() const { return d_views[d_idx]; }
  const View* operator->() const { return &d_views[d_idx]; }

 private:
  ViewIterator(const void* list, std::vector<View>&& views, bool begin)
      : d_list(list), d_views(std::move(views))
  {
    d_idx = begin ? 0 : d_views.size();
  }

  /** Identifies the walked list; never read through. */
  const void* d_list = nullptr;
  std::vector<View> d_views;
  size_t d_idx = 0;
};

class DatatypeSelector
{
  friend struct std::hash<DatatypeSelector>;

 public:
  /** The null view. */
  DatatypeSelector();
  /**
   * A view of a copy of the selector record stor.
   * @throws QUZOApiException "expected resolved datatype selector".
   */
  DatatypeSelector(TermManager* tm, const internal::DTypeSelector& stor);
  ~DatatypeSelector();

  bool operator==(const DatatypeSelector& sel) const;
  std::string getName() const;
  /** The selector term. */
  Term getTerm() const;
  /** The updater term. */
  Term getUpdaterTerm() const;
  /** The sort of the selected field. */
  Sort getCodomainSort() const;
  bool isNull() const;
  std::string toString() const;

  /* For the library's own code. */
  bool isNullHelper() const;

 private:
  TermManager* d_tm;
  std::shared_ptr<internal::DTypeSelector> d_stor;
};

std::ostream& operator<<(std::ostream& out, const DatatypeSelector& stor);

class DatatypeConstructor
{
  friend struct std::hash<DatatypeConstructor>;

 public:
  /** Iterates over the selectors, in declaration order. */
  using const_iterator = ViewIterator<DatatypeSelector>;

  /** The null view. */
  DatatypeConstructor();
  /**
   * A view of a copy of the constructor record ctor.
   * @throws QUZOApiException "expected resolved datatype constructor".
   */
  DatatypeConstructor(TermManager* tm, const internal::DTypeConstructor& ctor);
  ~DatatypeConstructor();

  bool operator==(const DatatypeConstructor& cons) const;
  std::string getName() const;
  /** The constructor term. */
  Term getTerm() const;
  /** The constructor term specialised to the datatype sort retSort. */
  Term getInstantiatedTerm(const Sort& retSort) const;
  /** The tester term. */
  Term getTesterTerm() const;
  size_t getNumSelectors() const;
  /** @throws QUZOApiException "index out of bounds". */
  DatatypeSelector operator[](size_t index) const;
  DatatypeSelector operator[](const std::string& name) const;
  DatatypeSelector getSelector(const std::string& name) const;
  bool isNull() const;
  std::string toString() const;
  const_iterator begin() const;
  const_iterator end() const;

  /* For the library's own code. */
  bool isNullHelper() const;

 private:
  DatatypeSelector getSelectorForName(const std::string& name) const;
  /** An iterator at the first selector, or at the end. */
  const_iterator iterate(bool begin) const;

  TermManager* d_tm;
  std::shared_ptr<internal::DTypeConstructor> d_ctor;
};

std::ostream& operator<<(std::ostream& out, const DatatypeConstructor& ctor);

class Datatype
{
  friend struct std::hash<Datatype>;

 public:
  /** Iterates over the constructors, in declaration order. */
  using const_iterator = ViewIterator<DatatypeConstructor>;

  /** The null view. */
  Datatype();
  /**
   * A view of a copy of the datatype record dtype.
   * @throws QUZOApiException "expected resolved datatype".
   */
  Datatype(TermManager* tm, const internal::DType& dtype);
  ~Datatype();

  /** @throws QUZOApiException "index out of bounds." */
  DatatypeConstructor operator[](size_t idx) const;
  DatatypeConstructor operator[](const std::string& name) const;
  DatatypeConstructor getConstructor(const std::string& name) const;
  /** The first selector of that name, earliest constructor first. */
  DatatypeSelector getSelector(const std::string& name) const;
  std::string getName() const;
  size_t getNumConstructors() const;
  /** @throws QUZOApiException "expected parametric datatype". */
  std::vector<Sort> getParameters() const;
  bool isParametric() const;
  bool isCodatatype() const;
  bool isTuple() const;
  bool isRecord() const;
  /** Whether the datatype has finitely many values (not for parametric). */
  bool isFinite() const;
  bool isWellFounded() const;
  bool isNull() const;
  bool operator==(const Datatype& dt) const;
  /** The name. */
  std::string toString() const;
  const_iterator begin() const;
  const_iterator end() const;

  /* For the library's own code. */
  bool isNullHelper() const;

 private:
  DatatypeConstructor getConstructorForName(const std::string& name) const;
  DatatypeSelector getSelectorForName(const std::string& name) const;
  /** An iterator at the first constructor, or at the end. */
  const_iterator iterate(bool begin) const;

  TermManager* d_tm;
  std::shared_ptr<internal::DType> d_dtype;
};

std::ostream& operator<<(std::ostream& out, const Datatype& dtype);

}  // namespace quzo

namespace std
{

/* 0 for a null object, else the standard hash of the name. */
template <>
struct hash<quzo::DatatypeConstructorDecl>
{
  size_t operator()(const quzo::DatatypeConstructorDecl& decl) const;
};
template <>
struct hash<quzo::DatatypeDecl>
{
  size_t operator()(const quzo::DatatypeDecl& decl) const;
};
template <>
struct hash<quzo::DatatypeSelector>
{
  size_t operator()(const quzo::DatatypeSelector& sel) const;
};
template <>
struct hash<quzo::DatatypeConstructor>
{
  size_t operator()(const quzo::DatatypeConstructor& cons) const;
};
template <>
struct hash<quzo::Datatype>
{
  size_t operator()(const quzo::Datatype& dt) const;
};

}  // namespace std

#endif
