// A stand-in: tells a view when its set-up is complete.
package tarnwick32;

public class KelEnableHandler
{
  public void setInitializedFlag(boolean initialized) { }
}
