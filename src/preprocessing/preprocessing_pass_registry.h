/*
 * The registry of every preprocessing pass of the system: pass name to a
 * factory that makes the pass for a pass context. The names come from the
 * pass table (preprocessing_passes.def). One registry exists per thread;
 * it is complete once constructed and never changes.
 */
#ifndef QUZO__PREPROCESSING__PREPROCESSING_PASS_REGISTRY_H
#define QUZO__PREPROCESSING__PREPROCESSING_PASS_REGISTRY_H

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quzo::internal::preprocessing
{

class PreprocessingPass;
class PreprocessingPassContext;

/** Makes a new pass, owned by the caller, for the given context. */
using PreprocessingPassFactory =
    std::function<PreprocessingPass*(PreprocessingPassContext*)>;

class PreprocessingPassRegistry
{
 public:
  /** The calling thread's registry, made by the thread's first call. */
  static PreprocessingPassRegistry& getInstance();

  PreprocessingPassRegistry(const PreprocessingPassRegistry&) = delete;
  PreprocessingPassRegistry& operator=(const PreprocessingPassRegistry&) =
      delete;

  bool hasPass(const std::string& name) const;
  /** Every registered name, sorted byte-wise ascending. */
  std::vector<std::string> getAvailablePasses() const;
  /**
   * A new pass of the given name for ppCtx; the caller owns it.
   * @throws Exception naming the pass when the name is not registered
   */
  PreprocessingPass* createPass(PreprocessingPassContext* ppCtx,
                                const std::string& name) const;

 private:
  /** Registers every pass of the pass table. */
  PreprocessingPassRegistry();
  /** Only the constructor registers; a name given twice is fatal. */
  void registerPassInfo(const std::string& name,
                        PreprocessingPassFactory factory);

  /** Ordered by name, so that nothing depends on hashing. */
  std::map<std::string, PreprocessingPassFactory> d_ppInfo;
};

}  // namespace quzo::internal::preprocessing

#endif
