// The save folder's storage, in the page itself (make_site.js puts this file
// into index.html's head), so that reading it starts with the page, while
// the game's script and WebAssembly are still on their way; the game starts
// once it is read (glimbo_pre.js puts the settings file in its folder).

var GLIMBO_SAVE_FOLDER = '/save';   // GameSaveDirectory() without its '/'

function glimboStorageLog(text) {
    console.error('Glimbo: ' + text);
}

// A notice before the game's script has come waits for it.
var glimboEarlyNotices = [];
function glimboStorageNotice(text) {
    if (typeof glimboNotice === 'function')
        glimboNotice(text);
    else
        glimboEarlyNotices.push(text);
}

// The save folder's storage: one IndexedDB record a settings file, keyed by
// its path, { timestamp, mode, contents } (the layout earlier builds kept, so
// their saves still load). It holds only whole settings files: at start the
// page loads the one record that is a plain file of at most 1000 bytes with
// a real date, and deletes every other record (a stray temporary file, a
// folder named GLIMBO.CFG, a damaged one), as the game ignores a settings
// file of the wrong kind. After each save the file is copied in without the
// game waiting for it; a copy that fails, or has no answer in 3 s, is given
// up and the page says so, and the next save copies the file again. Storage
// that cannot be read at start is left alone for the whole visit, so that
// what it holds is never overwritten, and the page says that settings last
// for this visit only.
var GLIMBO_STORAGE = { name: GLIMBO_SAVE_FOLDER, version: 21, store: 'FILE_DATA' };
var GLIMBO_SETTINGS_PATH = GLIMBO_SAVE_FOLDER + '/GLIMBO.CFG';
var GLIMBO_SETTINGS_LIMIT = 1000;      // bytes of a settings file
var GLIMBO_STORE_LIMIT_MS = 3000;
var GLIMBO_LOAD_LIMIT_MS = 5000;

// mode: 'none' until loaded, then 'kept', or 'visit' when storage is not
// to be written. causes: how the game words the failure of a copy that
// takes too long, fails, or finds no room ("error -51: disk full").
var glimboStorage = {
    mode: 'none', db: null, running: false, pending: false, failed: false, idle: [], settings: null,
    causes: { timeout: 'error -1', failure: 'error -1', full: 'error -1' },
};

function glimboIsSettingsRecord(value) {
    var FILE_KIND = 0xF000, PLAIN_FILE = 0x8000;
    return value !== null && typeof value === 'object' && typeof value.mode === 'number' &&
        (value.mode & FILE_KIND) === PLAIN_FILE && value.contents instanceof Uint8Array &&
        value.contents.length <= GLIMBO_SETTINGS_LIMIT && value.timestamp instanceof Date &&
        !isNaN(value.timestamp.getTime());
}

// Opens the storage: done(error) or done(null, database). A database that
// the browser closes (the site's data cleared) is dropped, and the next copy
// opens it again.
function glimboOpenStorage(done) {
    var request;
    try {
        request = indexedDB.open(GLIMBO_STORAGE.name, GLIMBO_STORAGE.version);
    } catch (error) {
        done(error);
        return;
    }
    request.onupgradeneeded = function () {
        var db = request.result;
        var store = db.objectStoreNames.contains(GLIMBO_STORAGE.store)
            ? request.transaction.objectStore(GLIMBO_STORAGE.store) : db.createObjectStore(GLIMBO_STORAGE.store);
        if (!store.indexNames.contains('timestamp'))
            store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = function () {
        var db = request.result;
        function forget() {
            if (glimboStorage.db === db)
                glimboStorage.db = null;
        }
        db.onclose = forget;
        db.onversionchange = function () { db.close(); forget(); };
        done(null, db);
    };
    request.onerror = function (event) {
        event.preventDefault();
        done(request.error);
    };
}

// Calls done() once the settings file is loaded, or storage given up for
// this visit, after GLIMBO_LOAD_LIMIT_MS at the most.
function glimboLoadSaves(done) {
    var finished = false;
    var timer = setTimeout(function () {
        finish(new Error('no answer in ' + GLIMBO_LOAD_LIMIT_MS / 1000 + ' s'));
    }, GLIMBO_LOAD_LIMIT_MS);
    function finish(error) {
        if (finished)
            return;
        finished = true;
        clearTimeout(timer);
        if (error) {
            glimboStorage.mode = 'visit';
            glimboStorageNotice('Cannot read the browser\'s storage (' + error + '): settings last for this visit only');
        } else {
            glimboStorage.mode = 'kept';
        }
        done();
    }
    // A first visit has no database yet, and the browser takes tens of
    // milliseconds to make one: where the browser lists its databases and
    // this one is not among them, the game starts at once with nothing
    // loaded, and the storage being opened meanwhile is kept for the saves
    // to come. The open starts beside the listing rather than after it, so
    // that a later visit reads its database as soon as it is open. Storage
    // that turns out unusable then is left alone for the visit as at any
    // start.
    read();
    var listing = null;
    try {
        listing = typeof indexedDB.databases === 'function' ? indexedDB.databases() : null;
    } catch (error) {
        listing = null;
    }
    if (listing) {
        listing.then(function (databases) {
            if (!databases.some(function (database) { return database.name === GLIMBO_STORAGE.name; }))
                finish(null);
        }, function () {});
    }

    // The game started without the storage's answer (none listed, or no
    // answer in time): storage opened since is kept for the saves, unless
    // the visit goes without it.
    function openedLate(error, db) {
        if (error) {
            if (glimboStorage.mode === 'kept') {
                glimboStorage.mode = 'visit';
                glimboStorageNotice('Cannot read the browser\'s storage (' + error + '): settings last for this visit only');
            }
        } else if (glimboStorage.mode === 'kept' && !glimboStorage.db) {
            glimboStorage.db = db;
        } else {
            db.close();
        }
    }

    function read() {
        glimboOpenStorage(function (error, db) {
            if (finished) {
                openedLate(error, db);
                return;
            }
            if (error) {
                finish(error);
                return;
            }
            var records = [];
            try {
                var reading = db.transaction(GLIMBO_STORAGE.store, 'readonly');
                var cursor = reading.objectStore(GLIMBO_STORAGE.store).openCursor();
                cursor.onsuccess = function () {
                    if (cursor.result) {
                        records.push([cursor.result.key, cursor.result.value]);
                        cursor.result.continue();
                    }
                };
                reading.onabort = function () { finish(reading.error || new Error('the read was aborted')); };
                reading.oncomplete = function () {
                    if (finished) {
                        openedLate(null, db);
                        return;
                    }
                    var cleared = [];
                    records.forEach(function (record) {
                        if (record[0] === GLIMBO_SETTINGS_PATH && glimboIsSettingsRecord(record[1]))
                            glimboStorage.settings = record[1].contents;
                        else
                            cleared.push(record[0]);
                    });
                    glimboStorage.db = db;
                    finish(null);
                    if (cleared.length)
                        glimboClearRecords(db, cleared);
                };
            } catch (error) {
                finish(error);
            }
        });
    }
}

function glimboClearRecords(db, keys) {
    glimboStorageLog('clearing ' + keys.length + ' stored records that are no settings file: ' + keys.join(', '));
    try {
        var clearing = db.transaction(GLIMBO_STORAGE.store, 'readwrite');
        keys.forEach(function (key) { clearing.objectStore(GLIMBO_STORAGE.store).delete(key); });
        clearing.onabort = function () { glimboStorageLog('cannot clear them from the storage: ' + clearing.error); };
    } catch (error) {
        glimboStorageLog('cannot clear them from the storage: ' + error);
    }
}

// After a save renamed a file into `path`: the settings file is copied into
// the storage, behind the copy that runs, if any; the game goes on at once.
function glimboStoreSaves(path, timeout_cause, failure_cause, full_cause) {
    if (path !== GLIMBO_SETTINGS_PATH || glimboStorage.mode !== 'kept')
        return;
    glimboStorage.causes = { timeout: timeout_cause, failure: failure_cause, full: full_cause };
    glimboStorage.pending = true;
    glimboStartStoring();
}

function glimboStartStoring() {
    if (glimboStorage.running)
        return;
    if (!glimboStorage.pending) {
        var idle = glimboStorage.idle;
        glimboStorage.idle = [];
        idle.forEach(function (tell) { tell(); });
        return;
    }
    glimboStorage.pending = false;
    glimboStorage.running = true;
    glimboCopyIntoStorage(GLIMBO_SETTINGS_PATH, function (cause, error) {
        glimboStorage.running = false;
        glimboReportStore(GLIMBO_SETTINGS_PATH, cause, error);
        glimboStartStoring();
    });
}

// Whether a storage error is a full disk, whatever the browser calls it:
// Chromium gives UnknownError with the disk's own reason, others
// QuotaExceededError.
function glimboDiskFull(error) {
    return Boolean(error) && (error.name === 'QuotaExceededError' ||
        /quota|no space|disk (is )?full|not enough space/i.test(String(error.message || '')));
}

// One copy of the file at `path` as it is now: done(null), or done(cause, error)
// when it fails or has no answer within GLIMBO_STORE_LIMIT_MS, when it is
// given up (its transaction aborted, so that none after it waits behind).
function glimboCopyIntoStorage(path, done) {
    var causes = glimboStorage.causes;
    var finished = false, transaction = null, reopened = false;
    var timer = setTimeout(function () {
        finish(causes.timeout, new Error('no answer in ' + GLIMBO_STORE_LIMIT_MS / 1000 + ' s'));
        try {
            if (transaction)
                transaction.abort();
        } catch (error) {
            // already ended
        }
    }, GLIMBO_STORE_LIMIT_MS);
    function finish(cause, error) {
        if (finished)
            return;
        finished = true;
        clearTimeout(timer);
        done(cause, error);
    }
    var record = null;
    try {
        record = {
            timestamp: new Date(), mode: glimboFiles.stat(path).mode, contents: glimboFiles.readFile(path),
        };
    } catch (error) {
        finish(causes.failure, error);
        return;
    }
    function copy(db) {
        try {
            transaction = db.transaction(GLIMBO_STORAGE.store, 'readwrite');
        } catch (error) {
            // Closed under the page: opened again, once.
            glimboStorage.db = null;
            if (reopened) {
                finish(causes.failure, error);
            } else {
                reopened = true;
                withDatabase();
            }
            return;
        }
        function failed(error) {
            finish(glimboDiskFull(error) ? causes.full : causes.failure, error);
        }
        transaction.oncomplete = function () { finish(null); };
        transaction.onabort = function () { failed(transaction.error || new Error('the copy was aborted')); };
        try {
            transaction.objectStore(GLIMBO_STORAGE.store).put(record, path);
        } catch (error) {
            failed(error);
            transaction.abort();
        }
    }
    function withDatabase() {
        if (glimboStorage.db) {
            copy(glimboStorage.db);
            return;
        }
        glimboOpenStorage(function (error, db) {
            if (error) {
                finish(causes.failure, error);
                return;
            }
            if (finished) {
                db.close();
                return;
            }
            glimboStorage.db = db;
            copy(db);
        });
    }
    if (!glimboIsSettingsRecord(record)) {
        finish(causes.failure, new Error('not a settings file'));
        return;
    }
    withDatabase();
}

function glimboReportStore(path, cause, error) {
    if (cause) {
        glimboStorageLog('cannot store ' + path + ': ' + error);
        glimboStorage.failed = true;
        glimboStorageNotice('Cannot keep ' + path + ' in the browser\'s storage (' + cause + ', ' +
                     (error && error.message || error) + '): the next save tries again');
    } else if (glimboStorage.failed) {
        glimboStorage.failed = false;
        glimboStorageNotice(path + ' is kept in the browser\'s storage again');
    }
}

var glimboSavesLoaded = false, glimboSavesWaiting = null;
glimboLoadSaves(function () {
    glimboSavesLoaded = true;
    if (glimboSavesWaiting)
        glimboSavesWaiting();
});
