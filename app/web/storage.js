// The data folder (the save, the preferences, the analytics lines) on the browser's IndexedDB,
// in IDBFS's own database so saves of earlier builds stay. One tab owns the folder at a time (a
// Web Lock): a second tab waits and says so, and starts once the first is closed. The owner reads
// the folder before the game starts and writes back file by file: each file the game names, each
// file changed since, and the removal of a file only if this tab knew it and it is gone. A browser
// that refuses storage (a private window) plays with what the game keeps in memory, and the page
// says so once. A replay (a shared run) leaves the folder alone.
(function () {
  var folder = '/home/web_user/.local/share/digdance';
  var lockName = 'digdance data folder';
  var refused = false;
  // What IndexedDB holds as this tab last read or wrote it: path -> modification time (ms).
  var known = {};
  var named = {};
  var copying = false;
  var again = false;
  var settled = [];

  function refuse(error) {
    if (refused) return;
    refused = true;
    console.warn('digdance: no persistent storage (' + error + '): progress lasts until the page is closed');
    Module.notice('Progress is not kept in this window');
  }

  function absolute(path) {
    return PATH.normalize(path.charAt(0) === '/' ? path : FS.cwd() + '/' + path);
  }

  function localTimes() {
    var times = {};
    IDBFS.getLocalSet({ mountpoint: folder }, function (error, set) {
      if (error) throw error;
      Object.keys(set.entries).forEach(function (path) { times[path] = set.entries[path].timestamp.getTime(); });
    });
    return times;
  }

  function finished(error) {
    copying = false;
    if (error) refuse(error);
    if (again && !refused) {
      again = false;
      copy();
      return;
    }
    var waiting = settled;
    settled = [];
    waiting.forEach(function (resolve) { resolve(!refused); });
  }

  // One transaction: every entry named or changed since the last copy, and the removal of the
  // entries this tab knew that are gone. It is committed at once, before the page may be put away.
  function copy() {
    copying = true;
    var names = named;
    named = {};
    IDBFS.getDB(folder, function (error, db) {
      if (error) return finished(error);
      var times, transaction;
      try {
        times = localTimes();
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return finished(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      var failure = null;
      var fail = function (e) { if (e && !failure) failure = e; };
      Object.keys(times).sort().forEach(function (path) {
        if (known[path] === times[path] && !names[path]) return;
        IDBFS.loadLocalEntry(path, function (e, entry) {
          if (e) return fail(e);
          IDBFS.storeRemoteEntry(store, path, entry, fail);
        });
      });
      Object.keys(known).forEach(function (path) {
        if (!(path in times)) IDBFS.removeRemoteEntry(store, path, fail);
      });
      transaction.oncomplete = function () {
        known = times;
        finished(failure);
      };
      transaction.onabort = function () { finished(failure || transaction.error || 'the copy was aborted'); };
      if (transaction.commit) transaction.commit();
    });
  }

  // A replay plays in a folder of its own: the player's files are neither read nor written.
  function replaying() {
    return (Module.arguments || []).indexOf('--replay') >= 0;
  }

  Module.persistDataFolder = function (path) {
    if (refused || replaying()) return;
    if (path) named[absolute(path)] = true;
    if (copying) {
      again = true;
      return;
    }
    copy();
  };

  // Resolves once every change so far is in IndexedDB (true) or storage was refused (false).
  Module.dataFolderSettled = function () {
    if (refused) return Promise.resolve(false);
    if (!copying) return Promise.resolve(true);
    return new Promise(function (resolve) { settled.push(resolve); });
  };

  function load() {
    try {
      FS.syncfs(true, function (error) {
        if (error) refuse(error);
        else known = localTimes();
        removeRunDependency('data folder');
      });
    } catch (error) {
      refuse(error);
      removeRunDependency('data folder');
    }
  }

  Module.preRun = (Module.preRun || []).concat(function () {
    if (replaying()) return;
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('data folder');
    // Web Locks exist only on https and localhost: elsewhere the page plays without the guard.
    if (!navigator.locks) return load();
    var owned = function () {
      load();
      // Held while the page lives.
      return new Promise(function () {});
    };
    navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
      if (lock) return owned();
      Module.openElsewhere(true);
      return navigator.locks.request(lockName, function () {
        Module.openElsewhere(false);
        return owned();
      });
    }).catch(function (error) {
      console.warn('digdance: no lock on the data folder (' + error + ')');
      load();
    });
  });
})();
