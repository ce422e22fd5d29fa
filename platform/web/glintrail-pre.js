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
  // A file removed while the copy runs (the update's package, once unpacked) fails the whole copy:
  // a failed copy is made once more, from what is there then.
  function save(afterFailure) {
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
      if (again || (error && !afterFailure)) {
        var retry = !again;
        again = false;
        save(retry);
      }
    });
  }
  Module.glintrailSaveData = function () {
    save(false);
  };
})();
