package quzo;

import java.util.Objects;

/** The checks of the Java tests. */
final class Check
{
  private Check() {}

  static void isTrue(boolean condition, String what)
  {
    if (!condition)
    {
      throw new AssertionError(what);
    }
  }

  static void equal(Object expected, Object actual)
  {
    if (!Objects.equals(expected, actual))
    {
      throw new AssertionError("expected <" + expected + "> but got <" + actual + ">");
    }
  }

  interface Body
  {
    void run() throws Exception;
  }

  /**
   * Runs body, which must throw exactly an exception of class type whose
   * message is message (or, for a message ending in "...", begins with it).
   */
  static <T extends Throwable> T raises(Class<T> type, String message, Body body)
  {
    try
    {
      body.run();
    }
    catch (Throwable e)
    {
      if (e.getClass() != type)
      {
        throw new AssertionError("expected " + type.getName() + " but got " + e, e);
      }
      if (message != null)
      {
        String m = e.getMessage();
        boolean ok = message.endsWith("...")
            ? m != null && m.startsWith(message.substring(0, message.length() - 3))
            : message.equals(m);
        if (!ok)
        {
          throw new AssertionError("expected the message <" + message + "> but got <" + m + ">", e);
        }
      }
      return type.cast(e);
    }
    throw new AssertionError("expected " + type.getName() + " but nothing was thrown");
  }
}
