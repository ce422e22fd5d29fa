// The page side of the web host: the player's directory on IndexedDB, and the page's events.
Module.glintrailLoadData = function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  FS.syncfs(true, function (error) {
    if (error) {
      console.log('glintrail: saved progress could not be read: ' + error);
    }
    var canvas = Module.canvas;
    var webApi = new URLSearchParams(window.location.search).get('web-api') || '';
    Module.ccall('glintrailStart', null, ['number', 'number', 'string'],
                 [canvas.clientWidth || window.innerWidth, canvas.clientHeight || window.innerHeight, webApi]);
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      Module.ccall('glintrailPageHidden', null, [], []);
    }
  });
};

(function () {
  var saving = false;
  var again = false;
  Module.glintrailSaveData = function () {
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        console.log('glintrail: saving progress failed: ' + error);
      } else {
        console.log('glintrail: progress saved');
      }
      if (again) {
        again = false;
        Module.glintrailSaveData();
      }
    });
  };
})();
