/*
 * Datatype descriptions: a datatype's name, type parameters and
 * constructors, each constructor with its selectors. This is the part that
 * the node manager's datatype resolution needs: declaring, collecting the
 * placeholder sorts, and resolving a group into constructor, tester,
 * selector and updater operators (dummy skolems of the datatype operator
 * types). The analyses of resolved datatypes (cardinality, well-foundedness,
 * ground terms, sygus) come with the datatype descriptions' own work.
 */
#ifndef QUZO__EXPR__DTYPE_H
#define QUZO__EXPR__DTYPE_H

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class DTypeSelector
{
 public:
  DTypeSelector(const std::string& name, const Node& selector);

  const std::string& getName() const { return d_name; }
  /** The selector operator (before resolution: a placeholder of the field
   * type). */
  const Node& getSelector() const { return d_selector; }
  const Node& getUpdater() const { return d_updater; }
  /** The constructor operator this selector belongs to. */
  const Node& getConstructor() const { return d_constructor; }
  /** Before resolution the field type, afterwards the SELECTOR_TYPE. */
  TypeNode getType() const;
  /** The field type (the range of the selector type). */
  TypeNode getRangeType() const;
  bool isResolved() const { return d_resolved; }

 private:
  friend class DTypeConstructor;
  std::string d_name;
  Node d_selector;
  Node d_updater;
  Node d_constructor;
  bool d_resolved;
};

class DTypeConstructor
{
 public:
  DTypeConstructor(const std::string& name, uint32_t weight = 1);
  /** A deep copy: the selector records are copied too. */
  DTypeConstructor(const DTypeConstructor& other);
  DTypeConstructor& operator=(const DTypeConstructor&) = delete;

  const std::string& getName() const { return d_name; }
  uint32_t getWeight() const { return d_weight; }
  /** Appends a field of the given (possibly placeholder) type. */
  void addSelector(const std::string& selectorName, const TypeNode& type);
  size_t getNumSelectors() const { return d_args.size(); }
  const DTypeSelector& getSelectorAt(size_t i) const { return *d_args[i]; }
  const DTypeSelector& operator[](size_t i) const { return *d_args[i]; }
  const Node& getConstructor() const { return d_constructor; }
  const Node& getTester() const { return d_tester; }
  bool isResolved() const { return !d_tester.isNull(); }

  /** Builds the operators; false when already resolved. */
  bool resolve(const TypeNode& self,
               const std::map<std::string, TypeNode>& resolutions,
               const std::vector<TypeNode>& placeholders,
               const std::vector<TypeNode>& replacements,
               const std::vector<TypeNode>& paramTypes,
               const std::vector<TypeNode>& paramReplacements, size_t cindex);
  /** Replaces instances of the sort constructors paramTypes. */
  static TypeNode substituteSortConstructors(
      const TypeNode& range, const std::vector<TypeNode>& paramTypes,
      const std::vector<TypeNode>& paramReplacements);

 private:
  std::string d_name;
  uint32_t d_weight;
  std::vector<std::shared_ptr<DTypeSelector>> d_args;
  Node d_constructor;
  Node d_tester;
};

class DType
{
 public:
  DType(const std::string& name, bool isCo = false);
  DType(const std::string& name, const std::vector<TypeNode>& params,
        bool isCo = false);
  /** A deep copy, so that resolving a copy leaves the original as it was. */
  DType(const DType& other);
  DType& operator=(const DType&) = delete;

  std::string getName() const { return d_name; }
  bool isCodatatype() const { return d_isCo; }
  size_t getNumParameters() const { return d_params.size(); }
  TypeNode getParameter(size_t i) const { return d_params[i]; }
  const std::vector<TypeNode>& getParameters() const { return d_params; }
  bool isParametric() const { return !d_params.empty(); }
  bool isTuple() const { return d_isTuple; }
  bool isRecord() const { return d_isRecord; }
  bool isNullable() const { return d_isNullable; }
  void setTuple() { d_isTuple = true; }
  void setRecord() { d_isRecord = true; }
  void setNullable() { d_isNullable = true; }
  bool isResolved() const { return d_isResolved; }
  const TypeNode& getTypeNode() const { return d_self; }

  void addConstructor(std::shared_ptr<DTypeConstructor> c);
  size_t getNumConstructors() const { return d_constructors.size(); }
  const DTypeConstructor& getConstructorAt(size_t i) const
  {
    return *d_constructors[i];
  }
  const DTypeConstructor& operator[](size_t i) const
  {
    return *d_constructors[i];
  }

  /** Adds the placeholder sorts the fields mention to `unresolved`. */
  void collectUnresolvedSorts(std::set<TypeNode>& unresolved) const;
  void collectUnresolvedTypes(std::set<TypeNode>& unresolved) const
  {
    collectUnresolvedSorts(unresolved);
  }
  /** Resolves every constructor; false when one could not be resolved. */
  bool resolve(const std::map<std::string, TypeNode>& resolutions,
               const std::vector<TypeNode>& placeholders,
               const std::vector<TypeNode>& replacements,
               const std::vector<TypeNode>& paramTypes,
               const std::vector<TypeNode>& paramReplacements);

 private:
  std::string d_name;
  std::vector<TypeNode> d_params;
  bool d_isCo;
  bool d_isTuple;
  bool d_isRecord;
  bool d_isNullable;
  bool d_isResolved;
  TypeNode d_self;
  std::vector<std::shared_ptr<DTypeConstructor>> d_constructors;
};

}  // namespace quzo::internal

#endif
