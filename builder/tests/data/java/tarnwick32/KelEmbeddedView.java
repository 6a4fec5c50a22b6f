// A stand-in: the view a generated class extends.
package tarnwick32;

import java.awt.Component;
import java.awt.Container;

public class KelEmbeddedView extends KelPanel
{
  public KelEnableHandler fEnableHandler = new KelEnableHandler();
  public boolean fIsInPopup = true;
  public boolean fSupressGeometry = true;

  public KelEmbeddedView() { }
  public void init() { }
  public boolean createView(String viewName, Container shell) { return false; }
  public void notInPopup() { fIsInPopup = false; }
  public void setTabOrderTable(Component[] table, boolean[] flags) { }
}
