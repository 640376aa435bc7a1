package quzo;

/**
 * Base of the classes whose objects hold a native object through a handle
 * (the address of the object in the native heap). The handle is freed by
 * close(), or by the close() of the term manager that owns the object:
 * every object made through a term manager, directly or through a solver or
 * parser of it, is freed with it at the latest. Nothing is freed by the
 * garbage collector.
 *
 * Objects of one term manager are used on the thread that made it.
 */
abstract class AbstractPointer implements AutoCloseable
{
  static
  {
    NativeLibrary.load();
  }

  /** The handle; 0 once closed. */
  long pointer;
  /** The term manager whose close() frees this object too, or null. */
  TermManager owner;
  /** The place of this object in its owner's list. */
  int slot = -1;

  AbstractPointer(TermManager owner, long pointer)
  {
    this.pointer = pointer;
    if (owner != null)
    {
      owner.adopt(this);
    }
  }

  /** Frees the native object behind the handle (the class's native). */
  abstract void deleteNative(long pointer);

  /**
   * The handle.
   *
   * @throws IllegalStateException once the object has been closed
   */
  public long getPointer()
  {
    if (pointer == 0)
    {
      throw new IllegalStateException(
          getClass().getSimpleName() + " has been closed");
    }
    return pointer;
  }

  /** Whether close() has freed the native object. */
  public boolean isClosed()
  {
    return pointer == 0;
  }

  /** Frees the native object; later calls do nothing. */
  @Override
  public void close()
  {
    if (pointer == 0)
    {
      return;
    }
    if (owner != null)
    {
      owner.disown(this);
    }
    free();
  }

  /** Frees the native object without telling the owner. */
  final void free()
  {
    long p = pointer;
    pointer = 0;
    owner = null;
    deleteNative(p);
  }

  /** The handles of objects, in order. */
  static long[] pointers(AbstractPointer[] objects)
  {
    long[] result = new long[objects.length];
    for (int i = 0; i < objects.length; i++)
    {
      result[i] = objects[i].getPointer();
    }
    return result;
  }
}
