package quzo;

/**
 * Loads the native library once: from the file that the system property
 * "quzo.library" names, else as "quzojni" from java.library.path.
 */
final class NativeLibrary
{
  private NativeLibrary() {}

  private static boolean loaded;

  static synchronized void load()
  {
    if (loaded)
    {
      return;
    }
    String file = System.getProperty("quzo.library");
    if (file != null && !file.isEmpty())
    {
      System.load(file);
    }
    else
    {
      System.loadLibrary("quzojni");
    }
    loaded = true;
  }
}
