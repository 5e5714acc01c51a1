// Writes and reads game data with the base library's own binary serializer, so that the tests can
// check our save files against an independent implementation.
//   write PATH LEVEL COINS HIGHSCORE MAXSTACK FIRSTCUBE INCOME_BITS CHURN [NAME...|-]
//     CHURN names are added and removed before NAME... are added ("-" alone: no list at all).
//   read PATH
//     prints "key value" lines: the fields, then the list's capacity, count, version and names.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

namespace QuarnelEngine.Scripts.Managers {
[Serializable]
public class GameData {
  public int Version = 1;
  public int Level = 1;
  public int Coins = 0;
  public int HighScore = 0;
  public int MaxStackCount = 3;
  public int FirstCubeValue = 2;
  public float Income = 1.0f;
  public List<string> UnlockedPlayers;
}
}

// Our files name another code library; the type is looked up here whatever library they name.
class AnyLibraryBinder : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    if (typeName == "QuarnelEngine.Scripts.Managers.GameData") return typeof(QuarnelEngine.Scripts.Managers.GameData);
    return null;
  }
}

static class GameDataHelper {
  static int Main(string[] args) {
    if (args.Length >= 9 && args[0] == "write") return Write(args);
    if (args.Length == 2 && args[0] == "read") return Read(args[1]);
    Console.Error.WriteLine("usage: write PATH LEVEL COINS HIGHSCORE MAXSTACK FIRSTCUBE INCOME_BITS CHURN [NAME...|-] | read PATH");
    return 2;
  }

  static int Write(string[] args) {
    var data = new QuarnelEngine.Scripts.Managers.GameData();
    data.Level = int.Parse(args[2]);
    data.Coins = int.Parse(args[3]);
    data.HighScore = int.Parse(args[4]);
    data.MaxStackCount = int.Parse(args[5]);
    data.FirstCubeValue = int.Parse(args[6]);
    data.Income = BitConverter.ToSingle(BitConverter.GetBytes(Convert.ToUInt32(args[7], 16)), 0);
    int churn = int.Parse(args[8]);
    bool noList = args.Length == 10 && args[9] == "-";
    if (!noList) {
      data.UnlockedPlayers = new List<string>();
      for (int i = 0; i < churn; i++) data.UnlockedPlayers.Add("TEMP" + i);
      for (int i = 0; i < churn; i++) data.UnlockedPlayers.RemoveAt(data.UnlockedPlayers.Count - 1);
      for (int i = 9; i < args.Length; i++) data.UnlockedPlayers.Add(args[i]);
    }
    using (var stream = File.Create(args[1])) new BinaryFormatter().Serialize(stream, data);
    return 0;
  }

  static int Read(string path) {
    object root;
    using (var stream = File.OpenRead(path)) {
      var formatter = new BinaryFormatter();
      formatter.Binder = new AnyLibraryBinder();
      root = formatter.Deserialize(stream);
    }
    var data = (QuarnelEngine.Scripts.Managers.GameData)root;
    Console.WriteLine("Version " + data.Version);
    Console.WriteLine("Level " + data.Level);
    Console.WriteLine("Coins " + data.Coins);
    Console.WriteLine("HighScore " + data.HighScore);
    Console.WriteLine("MaxStackCount " + data.MaxStackCount);
    Console.WriteLine("FirstCubeValue " + data.FirstCubeValue);
    Console.WriteLine("IncomeBits " + BitConverter.ToUInt32(BitConverter.GetBytes(data.Income), 0).ToString("x8"));
    if (data.UnlockedPlayers == null) {
      Console.WriteLine("List none");
      return 0;
    }
    var version = typeof(List<string>).GetField("_version", BindingFlags.NonPublic | BindingFlags.Instance);
    Console.WriteLine("Capacity " + data.UnlockedPlayers.Capacity);
    Console.WriteLine("Count " + data.UnlockedPlayers.Count);
    Console.WriteLine("ListVersion " + version.GetValue(data.UnlockedPlayers));
    foreach (var name in data.UnlockedPlayers) Console.WriteLine("Name " + name);
    return 0;
  }
}
