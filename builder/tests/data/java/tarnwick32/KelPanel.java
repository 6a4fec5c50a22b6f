// A stand-in: the operations every view of the thin client shares.
package tarnwick32;

import java.awt.Container;

public class KelPanel extends Container implements KelDispatch
{
  protected KelPort fPort;

  public void setPort(KelPort port) { fPort = port; }
  public void adjustLayoutStyle(short style) { }
  public void setProperty(int atom, Object holder) { }
  public void setProperty(String name, Object holder) { }
  public void computeConstraints() { }
}
