// The data folder (the save, the preferences, the analytics lines) on the browser's IndexedDB:
// mounted and read before the game starts, written back after each change of a file. A browser
// that refuses storage (a private window) plays with what the game keeps in memory, and the page
// says so once.
(function () {
  var folder = '/home/web_user/.local/share/digdance';
  var refused = false;
  var copying = false;
  var again = false;

  function refuse(error) {
    if (refused) return;
    refused = true;
    console.warn('digdance: no persistent storage (' + error + '): progress lasts until the page is closed');
    Module.notice('This browser keeps no saved progress here: it lasts until the page is closed');
  }

  Module.persistDataFolder = function () {
    if (refused) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) refuse(error);
      else if (again) {
        again = false;
        Module.persistDataFolder();
      }
    });
  };

  Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('data folder');
    try {
      FS.syncfs(true, function (error) {
        if (error) refuse(error);
        removeRunDependency('data folder');
      });
    } catch (error) {
      refuse(error);
      removeRunDependency('data folder');
    }
  });
})();
