// The game's files on the page: the few system calls that the POSIX layer
// (platform/system/posix/) makes, over a small tree in the page's memory.
// The page holds two folders of its own, /save with the settings file and
// /glimbo with the effects it makes, a few kilobytes in all, and keeps them
// only for the visit (storage.js keeps the settings file); a general file
// system would be most of the page's script. Files and folders answer as
// Emscripten's memory file system did: modes without a umask, every access
// allowed, times in whole seconds, a folder's entries in the order they were
// made, no links. Emscripten links this file as a library, so the calls'
// errors and structures are the C library's own.
var glimboFileCalls = {
    // The tree: each file or folder by its whole path, in the order made.
    // A handle holds its node, so a file deleted while open is still read.
    $glimboFiles__postset:
        "glimboFiles.nodes = new Map([['/', { folder: true, mode: 0x41FF, data: null, length: 0, time: Date.now(), id: 1 }]]);",
    $glimboFiles: {
        nodes: null,
        handles: [null, null, null],
        next_id: 2,

        // `path` made absolute and plain ("/a/b"), or null when it climbs
        // out of the root.
        normal: function (path) {
            var parts = [];
            var names = String(path).split('/');
            for (var i = 0; i < names.length; i++) {
                if (names[i] === '' || names[i] === '.')
                    continue;
                if (names[i] === '..')
                    parts.pop();
                else
                    parts.push(names[i]);
            }
            return '/' + parts.join('/');
        },
        parentOf: function (path) {
            return path === '/' ? '/' : path.slice(0, path.lastIndexOf('/')) || '/';
        },
        // The node at `path`, or the negated error of its lookup.
        find: function (path) {
            var node = glimboFiles.nodes.get(path);
            if (node)
                return node;
            for (var folder = glimboFiles.parentOf(path); ; folder = glimboFiles.parentOf(folder)) {
                var above = glimboFiles.nodes.get(folder);
                if (above)
                    return above.folder ? -{{{ cDefine('ENOENT') }}} : -{{{ cDefine('ENOTDIR') }}};
            }
        },
        // The folder that is to hold a new `path`: 0, or the negated error.
        room: function (path) {
            var parent = glimboFiles.find(glimboFiles.parentOf(path));
            if (typeof parent === 'number')
                return parent;
            return parent.folder ? 0 : -{{{ cDefine('ENOTDIR') }}};
        },
        touchParent: function (path) {
            glimboFiles.nodes.get(glimboFiles.parentOf(path)).time = Date.now();
        },
        add: function (path, folder, mode) {
            var node = { folder: folder, mode: mode, data: folder ? null : new Uint8Array(0), length: 0,
                         time: Date.now(), id: glimboFiles.next_id++ };
            glimboFiles.nodes.set(path, node);
            glimboFiles.touchParent(path);
            return node;
        },
        children: function (path) {
            var prefix = path === '/' ? '/' : path + '/';
            var names = [];
            glimboFiles.nodes.forEach(function (node, key) {
                if (key !== '/' && key.indexOf(prefix) === 0 && key.indexOf('/', prefix.length) < 0)
                    names.push(key.slice(prefix.length));
            });
            return names;
        },
        resize: function (node, length) {
            if (length > node.data.length) {
                var data = new Uint8Array(Math.max(length, node.data.length * 2, 256));
                data.set(node.data.subarray(0, node.length));
                node.data = data;
            } else if (length < node.length) {
                node.data.fill(0, length, node.length);
            }
            node.length = length;
            node.time = Date.now();
        },
        handle: function (fd) {
            return fd >= 0 && fd < glimboFiles.handles.length ? glimboFiles.handles[fd] : null;
        },

        // What the page itself does with the files (glimbo_pre.js,
        // storage.js); the tests read the effects made through
        // Module.FS.readFile. A failure throws.
        mkdir: function (path) {
            var made = glimboFiles.makeFolder(glimboFiles.normal(path), 0x1FF);
            if (made < 0)
                throw new Error('cannot make the folder ' + path + ' (error ' + made + ')');
        },
        makeFolder: function (path, mode) {
            if (glimboFiles.nodes.has(path))
                return -{{{ cDefine('EEXIST') }}};
            var room = glimboFiles.room(path);
            if (room < 0)
                return room;
            glimboFiles.add(path, true, 0x4000 | (mode & 0x3FF));
            return 0;
        },
        writeFile: function (path, bytes) {
            path = glimboFiles.normal(path);
            var node = glimboFiles.nodes.get(path);
            if (!node) {
                var room = glimboFiles.room(path);
                if (room < 0)
                    throw new Error('cannot write ' + path + ' (error ' + room + ')');
                node = glimboFiles.add(path, false, 0x81B6);
            }
            if (node.folder)
                throw new Error('cannot write ' + path + ': a folder');
            glimboFiles.resize(node, 0);
            glimboFiles.resize(node, bytes.length);
            node.data.set(bytes);
        },
        readFile: function (path) {
            var node = glimboFiles.find(glimboFiles.normal(path));
            if (typeof node === 'number' || node.folder)
                throw new Error('cannot read ' + path);
            return node.data.slice(0, node.length);
        },
        stat: function (path) {
            var node = glimboFiles.find(glimboFiles.normal(path));
            if (typeof node === 'number')
                throw new Error('no file ' + path);
            return { mode: node.mode, size: node.length };
        },

        // The status of `node` as the C library's struct stat at `buf`.
        describe: function (node, buf) {
            var size = node.folder ? 4096 : node.length;
            var seconds = Math.floor(node.time / 1000);
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_dev, '1', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.__st_dev_padding, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.__st_ino_truncated, 'node.id', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_mode, 'node.mode', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_nlink, '1', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_uid, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_gid, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_rdev, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.__st_rdev_padding, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_size, 'size', 'i64') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_blksize, '4096', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_blocks, 'Math.ceil(size / 4096)', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_atim.tv_sec, 'seconds', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_atim.tv_nsec, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_mtim.tv_sec, 'seconds', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_mtim.tv_nsec, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_ctim.tv_sec, 'seconds', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_ctim.tv_nsec, '0', 'i32') }}};
            {{{ makeSetValue('buf', C_STRUCTS.stat.st_ino, 'node.id', 'i64') }}};
            return 0;
        },
        statPath: function (path, buf) {
            var node = glimboFiles.find(glimboFiles.normal(UTF8ToString(path)));
            return typeof node === 'number' ? node : glimboFiles.describe(node, buf);
        },
        // Each of the `count` buffers of the list at `iov` in turn: their
        // bytes counted at `done`, as the C library's readv and writev.
        eachBuffer: function (iov, count, done, each) {
            var total = 0;
            for (var i = 0; i < count; i++) {
                var at = HEAP32[(iov + i * 8) >> 2], length = HEAP32[(iov + i * 8 + 4) >> 2];
                var moved = each(at, length);
                total += moved;
                if (moved < length)
                    break;
            }
            HEAP32[done >> 2] = total;
            return 0;
        },
    },

    __syscall_open: function (path, flags, varargs) {
        var name = glimboFiles.normal(UTF8ToString(path));
        var mode = varargs ? HEAP32[varargs >> 2] : 0;
        var node = glimboFiles.find(name);
        if (typeof node === 'number') {
            if (node !== -{{{ cDefine('ENOENT') }}} || !(flags & {{{ cDefine('O_CREAT') }}}))
                return node;
            node = glimboFiles.add(name, false, 0x8000 | (mode & 0xFFF));
        } else if ((flags & {{{ cDefine('O_CREAT') }}}) && (flags & {{{ cDefine('O_EXCL') }}})) {
            return -{{{ cDefine('EEXIST') }}};
        } else if (node.folder && (flags & {{{ cDefine('O_ACCMODE') }}}) !== {{{ cDefine('O_RDONLY') }}}) {
            return -{{{ cDefine('EISDIR') }}};
        } else if (!node.folder && (flags & {{{ cDefine('O_DIRECTORY') }}})) {
            return -{{{ cDefine('ENOTDIR') }}};
        } else if (!node.folder && (flags & {{{ cDefine('O_TRUNC') }}})) {
            glimboFiles.resize(node, 0);
        }
        var handles = glimboFiles.handles;
        var fd = handles.indexOf(null, 3);
        if (fd < 0)
            fd = handles.length;
        handles[fd] = { node: node, path: name, flags: flags, position: 0, listing: null };
        return fd;
    },

    fd_close: function (fd) {
        if (!glimboFiles.handle(fd))
            return {{{ cDefine('EBADF') }}};
        glimboFiles.handles[fd] = null;
        return 0;
    },

    fd_read: function (fd, iov, iovcnt, pnum) {
        var handle = glimboFiles.handle(fd);
        if (!handle || (handle.flags & {{{ cDefine('O_ACCMODE') }}}) === {{{ cDefine('O_WRONLY') }}})
            return {{{ cDefine('EBADF') }}};
        var node = handle.node;
        if (node.folder)
            return {{{ cDefine('EISDIR') }}};
        return glimboFiles.eachBuffer(iov, iovcnt, pnum, function (at, length) {
            var count = Math.max(0, Math.min(length, node.length - handle.position));
            HEAPU8.set(node.data.subarray(handle.position, handle.position + count), at);
            handle.position += count;
            return count;
        });
    },

    // The standard output and error go to the page's console, a line at a
    // time.
#if EXIT_RUNTIME
    fd_write__deps: ['$SYSCALLS', '$flush_NO_FILESYSTEM'],
#else
    fd_write__deps: ['$SYSCALLS'],
#endif
    fd_write: function (fd, iov, iovcnt, pnum) {
        if (fd === 1 || fd === 2) {
            return glimboFiles.eachBuffer(iov, iovcnt, pnum, function (at, length) {
                for (var i = 0; i < length; i++)
                    SYSCALLS.printChar(fd, HEAPU8[at + i]);
                return length;
            });
        }
        var handle = glimboFiles.handle(fd);
        if (!handle || (handle.flags & {{{ cDefine('O_ACCMODE') }}}) === {{{ cDefine('O_RDONLY') }}})
            return {{{ cDefine('EBADF') }}};
        var node = handle.node;
        return glimboFiles.eachBuffer(iov, iovcnt, pnum, function (at, length) {
            if (handle.flags & {{{ cDefine('O_APPEND') }}})
                handle.position = node.length;
            var end = handle.position + length;
            if (end > node.length)
                glimboFiles.resize(node, end);
            node.data.set(HEAPU8.subarray(at, at + length), handle.position);
            node.time = Date.now();
            handle.position = end;
            return length;
        });
    },

    fd_seek: function (fd, offset_low, offset_high, whence, newOffset) {
        var handle = glimboFiles.handle(fd);
        if (!handle)
            return {{{ cDefine('EBADF') }}};
        var offset = offset_high * 4294967296 + (offset_low >>> 0);
        var base = whence === {{{ cDefine('SEEK_SET') }}} ? 0 : whence === {{{ cDefine('SEEK_CUR') }}}
            ? handle.position : whence === {{{ cDefine('SEEK_END') }}} ? handle.node.length : NaN;
        var position = base + offset;
        if (!(position >= 0))
            return {{{ cDefine('EINVAL') }}};
        handle.position = position;
        handle.listing = null;
        HEAP32[newOffset >> 2] = position >>> 0;
        HEAP32[(newOffset + 4) >> 2] = Math.floor(position / 4294967296);
        return 0;
    },

    // Nothing to make lasting: the memory is all there is.
    fd_sync: function (fd) {
        return glimboFiles.handle(fd) ? 0 : {{{ cDefine('EBADF') }}};
    },

    fd_fdstat_get: function (fd, pbuf) {
        var handle = glimboFiles.handle(fd);
        if (fd > 2 && !handle)
            return {{{ cDefine('EBADF') }}};
        HEAPU8.fill(0, pbuf, pbuf + 24);
        HEAP8[pbuf] = fd <= 2 ? 2 : handle.node.folder ? 3 : 4;
        return 0;
    },

    __syscall_fcntl64: function (fd, cmd, varargs) {
        var handle = glimboFiles.handle(fd);
        if (!handle)
            return -{{{ cDefine('EBADF') }}};
        switch (cmd) {
        case {{{ cDefine('F_GETFD') }}}:
        case {{{ cDefine('F_SETFD') }}}:
            return 0;
        case {{{ cDefine('F_GETFL') }}}:
            return handle.flags;
        case {{{ cDefine('F_SETFL') }}}:
            handle.flags |= HEAP32[varargs >> 2];
            return 0;
        default:
            return -{{{ cDefine('EINVAL') }}};
        }
    },

    __syscall_stat64: function (path, buf) {
        return glimboFiles.statPath(path, buf);
    },
    __syscall_lstat64: function (path, buf) {
        return glimboFiles.statPath(path, buf);
    },
    __syscall_fstatat64: function (dirfd, path, buf, flags) {
        return glimboFiles.statPath(path, buf);
    },
    __syscall_fstat64: function (fd, buf) {
        var handle = glimboFiles.handle(fd);
        return handle ? glimboFiles.describe(handle.node, buf) : -{{{ cDefine('EBADF') }}};
    },

    __syscall_faccessat: function (dirfd, path, amode, flags) {
        var node = glimboFiles.find(glimboFiles.normal(UTF8ToString(path)));
        return typeof node === 'number' ? node : 0;
    },

    __syscall_ftruncate64: function (fd, low, high) {
        var handle = glimboFiles.handle(fd);
        if (!handle)
            return -{{{ cDefine('EBADF') }}};
        var length = high * 4294967296 + (low >>> 0);
        if (handle.node.folder || length < 0 ||
            (handle.flags & {{{ cDefine('O_ACCMODE') }}}) === {{{ cDefine('O_RDONLY') }}})
            return -{{{ cDefine('EINVAL') }}};
        glimboFiles.resize(handle.node, length);
        return 0;
    },

    // A folder's entries: ".", ".." and then its own, as struct dirent.
    __syscall_getdents64: function (fd, dirp, count) {
        var handle = glimboFiles.handle(fd);
        if (!handle)
            return -{{{ cDefine('EBADF') }}};
        if (!handle.node.folder)
            return -{{{ cDefine('ENOTDIR') }}};
        if (!handle.listing) {
            handle.listing = ['.', '..'].concat(glimboFiles.children(handle.path));
            handle.position = 0;
        }
        var size = {{{ C_STRUCTS.dirent.__size__ }}};
        var written = 0;
        while (handle.position < handle.listing.length && written + size <= count) {
            var name = handle.listing[handle.position];
            var node = name === '.' || name === '..' ? null
                : glimboFiles.nodes.get((handle.path === '/' ? '' : handle.path) + '/' + name);
            var id = node ? node.id : 1;
            var type = !node || node.folder ? 4 : 8;  // DT_DIR, DT_REG
            var at = dirp + written;
            {{{ makeSetValue('at', C_STRUCTS.dirent.d_ino, 'id', 'i64') }}};
            {{{ makeSetValue('at', C_STRUCTS.dirent.d_off, '(handle.position + 1) * size', 'i64') }}};
            {{{ makeSetValue('at', C_STRUCTS.dirent.d_reclen, 'size', 'i16') }}};
            {{{ makeSetValue('at', C_STRUCTS.dirent.d_type, 'type', 'i8') }}};
            stringToUTF8(name, at + {{{ C_STRUCTS.dirent.d_name }}}, 256);
            written += size;
            handle.position++;
        }
        return written;
    },

    __syscall_mkdir: function (path, mode) {
        return glimboFiles.makeFolder(glimboFiles.normal(UTF8ToString(path)), mode);
    },

    __syscall_unlink: function (path) {
        var name = glimboFiles.normal(UTF8ToString(path));
        var node = glimboFiles.find(name);
        if (typeof node === 'number')
            return node;
        if (node.folder)
            return -{{{ cDefine('EISDIR') }}};
        glimboFiles.nodes.delete(name);
        glimboFiles.touchParent(name);
        return 0;
    },

    __syscall_rmdir: function (path) {
        var name = glimboFiles.normal(UTF8ToString(path));
        var node = glimboFiles.find(name);
        if (typeof node === 'number')
            return node;
        if (!node.folder)
            return -{{{ cDefine('ENOTDIR') }}};
        if (name === '/')
            return -{{{ cDefine('EBUSY') }}};
        if (glimboFiles.children(name).length)
            return -{{{ cDefine('ENOTEMPTY') }}};
        glimboFiles.nodes.delete(name);
        glimboFiles.touchParent(name);
        return 0;
    },

    // A rename replaces a file, or an empty folder with a folder; a folder
    // takes what it holds along.
    __syscall_rename: function (old_path, new_path) {
        var from = glimboFiles.normal(UTF8ToString(old_path)), to = glimboFiles.normal(UTF8ToString(new_path));
        var node = glimboFiles.find(from);
        if (typeof node === 'number')
            return node;
        var room = glimboFiles.room(to);
        if (room < 0)
            return room;
        if (from === to)
            return 0;
        if (from === '/' || to.indexOf(from + '/') === 0)
            return -{{{ cDefine('EINVAL') }}};
        var there = glimboFiles.nodes.get(to);
        if (there) {
            if (there.folder && !node.folder)
                return -{{{ cDefine('EISDIR') }}};
            if (!there.folder && node.folder)
                return -{{{ cDefine('ENOTDIR') }}};
            if (there.folder && glimboFiles.children(to).length)
                return -{{{ cDefine('ENOTEMPTY') }}};
            glimboFiles.nodes.delete(to);
        }
        var moved = [[from, node]];
        glimboFiles.nodes.forEach(function (inside, key) {
            if (key.indexOf(from + '/') === 0)
                moved.push([key, inside]);
        });
        moved.forEach(function (entry) {
            glimboFiles.nodes.delete(entry[0]);
        });
        moved.forEach(function (entry) {
            glimboFiles.nodes.set(to + entry[0].slice(from.length), entry[1]);
        });
        glimboFiles.touchParent(from);
        glimboFiles.touchParent(to);
        return 0;
    },

    // No links: a path that is there is none.
    __syscall_readlink: function (path, buf, bufsize) {
        var node = glimboFiles.find(glimboFiles.normal(UTF8ToString(path)));
        return typeof node === 'number' ? node : -{{{ cDefine('EINVAL') }}};
    },

    // Owners mean nothing here; the mode's bits are kept.
    __syscall_chmod: function (path, mode) {
        var node = glimboFiles.find(glimboFiles.normal(UTF8ToString(path)));
        if (typeof node === 'number')
            return node;
        node.mode = (node.mode & ~0xFFF) | (mode & 0xFFF);
        return 0;
    },
    __syscall_fchmod: function (fd, mode) {
        var handle = glimboFiles.handle(fd);
        if (!handle)
            return -{{{ cDefine('EBADF') }}};
        handle.node.mode = (handle.node.mode & ~0xFFF) | (mode & 0xFFF);
        return 0;
    },
    __syscall_chown32: function (path, owner, group) {
        var node = glimboFiles.find(glimboFiles.normal(UTF8ToString(path)));
        return typeof node === 'number' ? node : 0;
    },
    __syscall_fchown32: function (fd, owner, group) {
        return glimboFiles.handle(fd) ? 0 : -{{{ cDefine('EBADF') }}};
    },
};

// Every call takes the tree.
Object.keys(glimboFileCalls).forEach(function (name) {
    if (name[0] !== '$' && typeof glimboFileCalls[name] === 'function') {
        var deps = name + '__deps';
        glimboFileCalls[deps] = (glimboFileCalls[deps] || []).concat(['$glimboFiles']);
    }
});
mergeInto(LibraryManager.library, glimboFileCalls);
