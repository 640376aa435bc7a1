/*
 * SygusDatatype: collects the constructors of one sygus datatype (one
 * non-terminal of a grammar: operator, name, argument types and weight of
 * each production) and then writes them, after the sygus settings, into
 * its DType. The users resolve the DTypes of all non-terminals together;
 * the builder itself resolves nothing and validates nothing.
 */
#ifndef QUZO__EXPR__SYGUS_DATATYPE_H
#define QUZO__EXPR__SYGUS_DATATYPE_H

#include <cstdint>
#include <string>
#include <vector>

#include "expr/dtype.h"
#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

/** One constructor entry: a production of the non-terminal. */
struct SygusConstructorSpec
{
  /** A builtin operator, variable, constant, lambda or any-constant marker. */
  Node d_op;
  std::string d_name;
  std::vector<TypeNode> d_argTypes;
  /** Negative: the datatype's default weight. */
  int32_t d_weight = 0;
};

class SygusDatatype
{
 public:
  /** An empty builder whose datatype (not a codatatype) has the name. */
  explicit SygusDatatype(const std::string& name);

  /** Appends an entry with exactly these values. */
  void addConstructor(const Node& op, const std::string& name,
                      const std::vector<TypeNode>& argTypes,
                      int32_t weight = -1);
  /** Appends the builtin operator of k, named after the kind ("ADD"). */
  void addConstructor(Kind k, const std::vector<TypeNode>& argTypes,
                      int32_t weight = -1);
  /** Appends the entry that stands for any constant of tn. */
  void addAnyConstantConstructor(const TypeNode& tn);
  /**
   * Sets the sygus settings of the datatype, then adds every entry to it
   * in order. Call once, after the last entry.
   */
  void finalize(const TypeNode& sygusType, const Node& varList, bool allowConst,
                bool allowAll);
  DType& getDatatype() { return d_dt; }
  const DType& getDatatype() const { return d_dt; }
  std::string getName() const { return d_dt.getName(); }
  size_t getNumConstructors() const { return d_cons.size(); }
  /** The entry at i (i below the count). */
  const SygusConstructorSpec& getConstructor(size_t i) const
  {
    return d_cons[i];
  }
  /** Whether finalize has run. */
  bool isInitialized() const { return d_dt.isSygus(); }

 private:
  std::vector<SygusConstructorSpec> d_cons;
  DType d_dt;
};

}  // namespace quzo::internal

#endif
