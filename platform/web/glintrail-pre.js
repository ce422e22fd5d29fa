// The page side of the web host: the engine and the asset pack's parts downloaded with the
// loading screen's progress, the player's directory on IndexedDB, the console, the page's
// events. The loading screen itself is the page's (glintrailScreen), drawn before this runs.
(function () {
  var params = new URLSearchParams(window.location.search);
  var verbose = params.has('verbose');
  var screen = window.glintrailScreen;
  var kRecentLines = 4000;
  var recent = [];
  var lineCount = 0;

  // Tests read the recent lines whatever the console shows.
  function remember(line) {
    recent.push(line);
    ++lineCount;
    if (recent.length > kRecentLines) {
      recent.splice(0, recent.length - kRecentLines);
    }
  }
  Module.glintrailLines = function (from) {
    var first = lineCount - recent.length;
    return { next: lineCount, lines: recent.slice(Math.max(0, (from || 0) - first)) };
  };
  // Levels as the engine numbers them: 0 the game's commentary, 1 warnings, 2 errors.
  Module.glintrailLog = function (level, line) {
    remember(line);
    if (level >= 2) {
      console.error(line);
    } else if (level === 1) {
      console.warn(line);
    } else if (verbose) {
      console.log(line);
    }
  };
  // Standard output carries what a run reports (the autoplay's result lines).
  Module.print = function (line) {
    remember(line);
    console.log(line);
  };
  Module.printErr = function (line) {
    remember(line);
    console.warn(line);
  };

  // --- Downloads ----------------------------------------------------------------------------

  function fetchBytes(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ' answered ' + response.status);
      }
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer();
      }
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) {
            var whole = new Uint8Array(length);
            var at = 0;
            chunks.forEach(function (chunk) {
              whole.set(chunk, at);
              at += chunk.length;
            });
            return whole.buffer;
          }
          chunks.push(step.value);
          length += step.value.length;
          onBytes(length);
          return next();
        });
      }
      return next();
    });
  }

  // The offline copy: the worker caches the page's small files itself; each part the page has
  // downloaded goes into the same cache of this build's, so nothing is downloaded twice.
  var cacheName = null;
  function keep(file, buffer) {
    if (!cacheName || !window.caches) {
      return;
    }
    caches.open(cacheName).then(function (cache) {
      return cache.put(file, new Response(buffer, { headers: { 'Content-Type': 'application/octet-stream' } }));
    }).catch(function () {});
  }

  function gunzip(buffer) {
    var stream = new Blob([buffer]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(stream).arrayBuffer();
  }

  // Downloads `item` ({file, bytes, label}), telling `progress` how far it is; a failure asks
  // the player through `failed(item, error, retry)`, and a retry starts it again.
  function download(item, progress, failed) {
    return new Promise(function (resolve) {
      function attempt() {
        progress(item, 0);
        fetchBytes(item.file, function (bytes) {
          progress(item, Math.min(bytes, item.bytes));
        })
          .then(function (packed) {
            keep(item.file, packed);
            return gunzip(packed);
          })
          .then(function (buffer) {
            if (item.size && buffer.byteLength !== item.size) {
              throw new Error(item.file + ' is not the part this page expects');
            }
            progress(item, item.bytes);
            resolve(buffer);
          })
          .catch(function (error) {
            failed(item, error, attempt);
          });
      }
      attempt();
    });
  }

  // The loading screen's bar over the items it waits for.
  function tracker(items, label) {
    var done = {};
    return function (item, bytes) {
      done[item.file] = bytes;
      var total = 0;
      var have = 0;
      var loading = null;
      items.forEach(function (each) {
        total += each.bytes;
        have += done[each.file] || 0;
        if (!loading && (done[each.file] || 0) < each.bytes) {
          loading = each;
        }
      });
      screen.progress(have / total, label || (loading ? loading.label : 'Starting'));
    };
  }

  function screenFailure(item, error, retry) {
    Module.glintrailLog(1, 'glintrail: ' + item.label + ' could not be downloaded: ' + error.message);
    screen.fail('Could not download ' + item.label.toLowerCase() + '. Check the connection and try again.', retry);
  }

  var index = fetch('parts.json').then(function (response) {
    if (!response.ok) {
      throw new Error('parts.json answered ' + response.status);
    }
    return response.json();
  });
  var partsByName = index.then(function (parts) {
    cacheName = 'glintrail-' + parts.version;
    var byName = {};
    parts.parts.forEach(function (part) {
      part.label = part.name === 'core' ? 'Pictures and sounds' : 'Theme ' + part.name.slice(5);
      byName[part.name] = part;
    });
    parts.engine.label = 'The game';
    byName.engine = parts.engine;
    return byName;
  });
  var started = {};  // theme number: its part is in /assets
  var firstTheme = (function () {
    var level = parseInt(params.get('level'), 10);
    return params.has('autoplay') && level >= 1 && level <= 110 ? Math.floor((level - 1) / 10) + 1 : 1;
  })();
  var startup = partsByName.then(function (parts) {
    return [parts.engine, parts.core, parts['theme' + firstTheme]];
  });
  var startupProgress = startup.then(function (items) {
    return tracker(items);
  });

  function unpack(part, buffer) {
    part.files.forEach(function (entry) {
      var path = '/assets/' + entry[0];
      FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(buffer, entry[1], entry[2]));
    });
  }

  index.catch(function (error) {
    screen.fail('Could not download the game. Check the connection and try again.', function () {
      window.location.reload();
    });
    Module.glintrailLog(1, 'glintrail: ' + error.message);
  });

  Module.instantiateWasm = function (imports, receive) {
    Promise.all([startup, startupProgress])
      .then(function (ready) {
        return download(ready[0][0], ready[1], screenFailure);
      })
      .then(function (buffer) {
        return WebAssembly.instantiate(buffer, imports);
      })
      .then(function (made) {
        receive(made.instance, made.module);
      })
      .catch(function (error) {
        screen.fail('The game could not start here: ' + error.message, null);
      });
    return {};
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('glintrail-parts');
    Promise.all([startup, startupProgress]).then(function (ready) {
      var items = ready[0].slice(1);
      return Promise.all(items.map(function (part) {
        return download(part, ready[1], screenFailure).then(function (buffer) {
          unpack(part, buffer);
          if (part.name !== 'core') {
            started[firstTheme] = true;
          }
        });
      }));
    }).then(function () {
      removeRunDependency('glintrail-parts');
    });
  });

  // --- The other themes, in the background or when the player opens one ------------------

  var queue = [];
  var streaming = false;
  var waitedFor = 0;  // the theme a screen waits for, with its progress over the canvas
  var failedThemes = {};

  function themeProgress(item, bytes) {
    if (waitedFor && item.name === 'theme' + waitedFor) {
      screen.progress(bytes / item.bytes, 'Loading ' + item.label.toLowerCase());
    }
  }

  function themeFailure(item, error, retry) {
    Module.glintrailLog(1, 'glintrail: ' + item.label + ' could not be downloaded: ' + error.message);
    var theme = parseInt(item.name.slice(5), 10);
    failedThemes[theme] = retry;
    if (theme === waitedFor) {
      screen.fail('Could not download ' + item.label.toLowerCase() + '. Check the connection and try again.',
                  function () {
                    delete failedThemes[theme];
                    retry();
                  });
    } else {
      // Nobody waits: tried again a little later, or once the network is back.
      var again = function () {
        if (failedThemes[theme] === retry) {
          delete failedThemes[theme];
          retry();
        }
      };
      if (navigator.onLine === false) {
        window.addEventListener('online', again, { once: true });
      } else {
        setTimeout(again, 15000);
      }
    }
  }

  function streamNext() {
    if (streaming || !queue.length) {
      return;
    }
    streaming = true;
    var theme = queue.shift();
    partsByName.then(function (parts) {
      var part = parts['theme' + theme];
      return download(part, themeProgress, themeFailure).then(function (buffer) {
        unpack(part, buffer);
        started[theme] = true;
        if (theme === waitedFor) {
          waitedFor = 0;
          screen.hide();
        }
        Module.glintrailLog(0, 'glintrail: theme ' + theme + ' is here');
        Module.ccall('glintrailThemeReady', null, ['number'], [theme]);
      });
    }).then(function () {
      streaming = false;
      streamNext();
    });
  }

  function streamThemes() {
    for (var theme = 1; theme <= 11; ++theme) {
      if (!started[theme] && queue.indexOf(theme) < 0) {
        queue.push(theme);
      }
    }
    streamNext();
  }

  // Whether a theme's pictures are here; if not, it is fetched first, and its progress shows.
  Module.glintrailWantTheme = function (theme) {
    if (started[theme]) {
      return true;
    }
    waitedFor = theme;
    screen.overlay('Loading theme ' + theme);
    var at = queue.indexOf(theme);
    if (at >= 0) {
      queue.splice(at, 1);
    }
    if (failedThemes[theme]) {
      var retry = failedThemes[theme];
      delete failedThemes[theme];
      retry();
    } else if (at >= 0 || !streaming) {
      queue.unshift(theme);
    }
    streamNext();
    return false;
  };

  // --- The player's files -------------------------------------------------------------------

  var storageKept = false;
  var saving = false;
  var again = false;
  // A file removed while the copy runs (the update's package, once unpacked) fails the whole copy:
  // a failed copy is made once more, from what is there then.
  function save(afterFailure) {
    if (!storageKept) {
      return;
    }
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        Module.glintrailLog(afterFailure ? 1 : 0, 'glintrail: saving progress failed: ' + error);
      } else {
        Module.glintrailLog(0, 'glintrail: progress saved');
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

  function start(storage) {
    var canvas = Module.canvas;
    var webApi = params.get('web-api') || '';
    var autoplay = params.has('autoplay') ? (params.get('autoplay') === 'casual' ? 2 : 1) : 0;
    var number = function (name, fallback) {
      var value = parseInt(params.get(name), 10);
      return isNaN(value) ? fallback : value;
    };
    screen.hide();
    canvas.style.visibility = 'visible';
    Module.ccall('glintrailStart', null,
                 ['number', 'number', 'string', 'number', 'number', 'number', 'number', 'number'],
                 [canvas.clientWidth || window.innerWidth, canvas.clientHeight || window.innerHeight, webApi,
                  storage, autoplay, number('level', 1), number('seed', -1), number('frames', 0)]);
    // After the menu has come in, so the first screens keep the whole connection.
    setTimeout(streamThemes, 2500);
  }

  // 0: kept in IndexedDB; 1: the browser has none; 2: the page may not use it.
  Module.glintrailLoadData = function () {
    FS.mkdir('/data');
    var idb = null;
    try {
      idb = window.indexedDB || null;
    } catch (error) {
      idb = null;
    }
    if (!idb) {
      Module.glintrailLog(1, 'glintrail: this browser has no IndexedDB; progress will not be kept');
      start(1);
      return;
    }
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (error) {
      Module.glintrailLog(1, 'glintrail: IndexedDB cannot be used: ' + error);
      start(2);
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        Module.glintrailLog(1, 'glintrail: IndexedDB is denied to the page; progress will not be kept: ' + error);
        start(2);
        return;
      }
      storageKept = true;
      start(0);
    });
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) {
      Module.ccall('glintrailPageHidden', null, [], []);
    }
  });

  // --- What the game asks of the page -------------------------------------------------------

  // Asked from the frame after the player's tap, while the browser still counts it as a gesture.
  Module.glintrailSetFullscreen = function (on) {
    var page = document.documentElement;
    if (on && !document.fullscreenElement && page.requestFullscreen) {
      page.requestFullscreen().then(function () {
        if (screen.touch() && window.screen.orientation && window.screen.orientation.lock) {
          window.screen.orientation.lock('landscape').catch(function () {});
        }
      }).catch(function (error) {
        Module.glintrailLog(1, 'glintrail: full screen refused: ' + error.message);
      });
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(function () {});
    }
  };

  // Copies the invitation (a touch screen's share sheet opens as well); true when copied.
  Module.glintrailShare = function (text) {
    var copied = false;
    var field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('readonly', '');
    field.style.position = 'fixed';
    field.style.opacity = '0';
    document.body.appendChild(field);
    field.select();
    try {
      copied = document.execCommand('copy');
    } catch (error) {
      copied = false;
    }
    document.body.removeChild(field);
    Module.canvas.focus();
    if (!copied && navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {});
      copied = true;
    }
    if (screen.touch() && navigator.share) {
      navigator.share({ title: 'Glintrail', text: text }).catch(function () {});
    }
    return copied;
  };
})();
